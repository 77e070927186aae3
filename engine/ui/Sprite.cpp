/*
 * Stores pixels for textures made in code, builds sprites from textures or files, and loads PNG
 * sprites through a shared cache. Loading reads just the file's header for the size; no pixels are
 * decoded here. A texture's pixel vector holds width times height entries, row after row, and each
 * method that replaces it restores that length.
 */
#include "engine/ui/Sprite.h"

#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace Engine {

// Negative sizes become zero. The pixel count uses the clamped members, which works because they
// are declared before the vector.
Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::Clear()) {}

Color Texture2D::GetPixel(int x, int y) const {
    // Tested first, since an empty texture would give the clamps below an upper bound of -1.
    // Otherwise an outside coordinate reads the nearest edge pixel.
    if (width_ == 0 || height_ == 0)
        return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Unlike reads, writes outside the texture are dropped.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

void Texture2D::SetPixels(std::vector<Color> pixels) {
    // Surplus pixels are cut off and missing ones filled with clear, so later indexing stays in
    // range.
    pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::Clear());
    pixels_ = std::move(pixels);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::Clear());
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, UIRect rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // The name is read before the move below leaves the pointer null.
    sprite->name_ = texture ? texture->Name() : std::string();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(std::string name, std::string filePath, int width, int height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name_ = std::move(name);
    sprite->filePath_ = std::move(filePath);
    sprite->rect_ = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return sprite;
}

bool Sprites::ReadPngSize(const std::string& filePath, int& width, int& height) {
    std::ifstream in(filePath, std::ios::binary);
    // Just enough for the PNG signature, the first chunk's length and type, and the width and
    // height at bytes 16 and 20; a shorter file fails the read.
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return false;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature.begin(), signature.end(), header.begin()))
        return false;
    auto be32 = [&](size_t at) {
        // PNG integers have the highest byte first: 00 00 01 02 is 258.
        return (static_cast<int>(header[at]) << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
               header[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

SpritePtr Sprites::Load(const std::string& resourcePath) {
    if (auto it = cache_.find(resourcePath); it != cache_.end())
        return it->second;
    std::filesystem::path file;
    try {
        file = Resources::FilePath(resourcePath, ".png");
    } catch (const std::exception&) {
        return nullptr; // a path leaving the resources folder names no sprite
    }
    int width = 0;
    int height = 0;
    SpritePtr sprite;
    if (ReadPngSize(file.string(), width, height)) {
        sprite = Sprite::FromFile(std::filesystem::path(resourcePath).filename().string(), file.string(),
                                  width, height);
    }
    // A failed read is cached as null too, so a missing file is not tried again until ClearCache.
    cache_[resourcePath] = sprite;
    return sprite;
}

void Sprites::ClearCache() { cache_.clear(); }

void SpriteAtlas::Add(SpritePtr sprite) {
    // The key is read before the assignment moves the pointer. A sprite of the same name is
    // replaced.
    if (sprite)
        sprites_[sprite->Name()] = std::move(sprite);
}

SpritePtr SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

} // namespace Engine
