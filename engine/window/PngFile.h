#pragma once
#include <string>

#include "engine/window/Picture.h"

namespace engine {

// PNG files of pictures.
class PngFile {
public:
    // Writes `picture` to `path`; false if the picture is empty or the file cannot be written.
    static bool Write(const std::string& path, const Picture& picture);
    // Reads an RGBA picture back; empty if the file is missing or not an image.
    static Picture Read(const std::string& path);
};

}  // namespace engine
