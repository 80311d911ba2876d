/*
 * Saves and loads RGBA8 pictures as files through the stb image libraries, with rows from the top
 * and no padding between them.
 */
#include "engine/window/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

bool PngFile::Write(const std::string& path, const Picture& picture) {
    // stb reads width * height * 4 bytes without knowing the buffer's size, so a buffer of any
    // other size is refused.
    if (picture.Empty() ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                          picture.width * 4) != 0;
}

Picture PngFile::Read(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which is why the
    // copy below counts 4 bytes a pixel and ignores channels.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return {};
    Picture picture{w, h, {}};
    picture.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::memcpy(picture.rgba.data(), data, picture.rgba.size());
    stbi_image_free(data);
    return picture;
}

}  // namespace engine
