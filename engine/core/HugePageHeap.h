#pragma once
#include <optional>
#include <string>

namespace engine {

// glibc's allocator backs its heap with transparent huge pages only when a tunable in the environment says
// so, and it reads the tunables once, as the process starts. A large scene walks records spread over many
// more 4 KiB pages than the processor's address caches hold, and the first frame after a load takes a page
// fault for every fresh one; 2 MiB pages spare most of both (about a tenth of the physics frame with half
// of 100,000 volumes moving).

// The tunables to start with, given the current ones (null: none): the current ones with the heap's huge
// pages asked for, or nothing when they already say either way.
std::optional<std::string> HugePageTunables(const char* current);

// Called first thing in main: unless the tunables already say, starts the program over with them, once.
// Returns when it did not (already said, or the program could not be started again).
void StartWithHugePageHeap(char** argv);

}  // namespace engine
