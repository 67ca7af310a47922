#pragma once
// Loads the dashboard's artwork: the sprite and mask sheets of a size from
// the art resource modules and the four position tables from "dashartpos".
// The drawn dashboard loads it once per size.

#include <platformui/Image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::ui {
class ResourceModule;
}

class YpDashboardArt {
public:
    YpDashboardArt();
    ~YpDashboardArt();

    // 1 when the art of the size is loaded (also when it already was),
    // else 0. Size 0 large, 1 medium, 2 small.
    int load(int size, bool eightBit);
    // 1 when the position tables were released, else whether the art was.
    int unload();
    // The sheets of the loaded size; null when missing.
    std::unique_ptr<plat::ui::Image> loadSprite(int size, bool eightBit);
    std::unique_ptr<plat::ui::Image> loadMask(int size);
    // Copies of the tables; empty when missing or malformed.
    std::vector<uint32_t> getSpritePositions(int size);
    std::vector<uint32_t> getMaskPositions(int size);
    std::vector<uint32_t> getSizes(int size);
    std::vector<uint32_t> getPositions(int size);

    // The module names of a size's art.
    static std::string artModule(int size, bool eightBit);

private:
    std::vector<uint32_t> table(int size, const char* kind);

    std::shared_ptr<const plat::ui::ResourceModule> positions_, art_;
    int size_ = -1;
    bool eightBit_ = false;
};
