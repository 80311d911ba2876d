#include "engine/core/HugePageHeap.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kTunable = "glibc.malloc.hugetlb";

}  // namespace

std::optional<std::string> HugePageTunables(const char* current) {
    const std::string_view tunables = current ? current : "";
    // Tunables are name=value pairs joined by colons.
    for (std::size_t start = 0; start <= tunables.size();) {
        const std::size_t end = std::min(tunables.find(':', start), tunables.size());
        const std::string_view pair = tunables.substr(start, end - start);
        if (pair.starts_with(kTunable) && pair.size() > kTunable.size() && pair[kTunable.size()] == '=')
            return std::nullopt;
        start = end + 1;
    }
    std::string result(tunables);
    if (!result.empty()) result += ':';
    result += kTunable;
    result += "=1";
    return result;
}

void StartWithHugePageHeap(char** argv) {
    const std::optional<std::string> tunables = HugePageTunables(std::getenv("GLIBC_TUNABLES"));
    if (!tunables || setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not started again: go on as this process, with the heap as it is.
}

}  // namespace engine
