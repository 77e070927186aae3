#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/UIRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// How a texture is sampled when drawn larger or smaller than its pixels.
enum class FilterMode { Point, Bilinear };

// Pixels made or read by code (captures, generated images). Rows run bottom to top, as in the
// engine; Apply tells the renderer to upload the pixels again.
class Texture2D {
public:
    // Point keeps every pixel sharp; Bilinear blends neighbours, for an image stretched far (a blurred
    // capture drawn at eight times its size). Read when the renderer uploads the pixels.
    FilterMode filterMode = FilterMode::Point;

    Texture2D(int width, int height, std::string name = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Color>& GetPixels() const { return pixels_; }
    void SetPixels(std::vector<Color> pixels);
    // Changes the size; the pixels become transparent black.
    void Reinitialize(int width, int height);
    void Apply() { ++version_; }
    std::uint64_t Version() const { return version_; }

private:
    int width_;
    int height_;
    std::string name_;
    std::vector<Color> pixels_;
    std::uint64_t version_ = 1;
};

// An image to draw: either a region of a texture made in code, or a PNG file of the assets.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, UIRect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> FromFile(std::string name, std::string filePath, int width, int height);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    const std::string& FilePath() const { return filePath_; }
    UIRect Rect() const { return rect_; }
    glm::vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec2 Size() const { return rect_.size(); }
    // Slice borders (left, bottom, right, top) in pixels, for sliced images.
    glm::vec4 border{0.0f};

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    std::string filePath_;
    UIRect rect_;
    glm::vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

using SpritePtr = std::shared_ptr<Sprite>;

// Sprites by resource path: "Icons/Coin" is the file Icons/Coin.png under the resources folder.
class Sprites {
public:
    // Cached; nullptr when there is no such PNG file.
    static SpritePtr Load(const std::string& resourcePath);
    static void ClearCache();
    // Reads the size from a PNG file's header; false when it is not a PNG.
    static bool ReadPngSize(const std::string& filePath, int& width, int& height);

private:
    static inline std::map<std::string, SpritePtr> cache_;
};

// Named sprites looked up together (an atlas).
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}
    void Add(SpritePtr sprite);
    SpritePtr GetSprite(const std::string& name) const;
    size_t SpriteCount() const { return sprites_.size(); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::map<std::string, SpritePtr> sprites_;
};

} // namespace Engine
