#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

namespace ZoltoTest {

// The bytes of a PNG file of one colour and the given size, made in memory (for suites that link
// SDL2_image).
inline std::string PngBytes(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 60, 255));
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    IMG_SavePNG_RW(surface, stream, 1);
    SDL_FreeSurface(surface);
    return bytes;
}

} // namespace ZoltoTest
