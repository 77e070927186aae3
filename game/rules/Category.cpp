/*
 * Translates the bot's category codes to ids and boxes, and lists the boxes still open in a mask.
 * The id is the index into both header arrays, so their orders must match.
 */
#include "game/rules/Category.h"

namespace Quorvanel::Zolto {

const std::map<std::string, int>& Category::CATEGORY_NAME_TO_ID() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::map<std::string, int> ids = [] {
        std::map<std::string, int> map;
        for (int id = 0; id < N_CATEGORIES; ++id)
            map.emplace(CATEGORY_ID_TO_NAME[id], id);
        return map;
    }();
    return ids;
}

const std::map<std::string, DiceCombinationType>& Category::categoryToDiceCombinationType() {
    static const std::map<std::string, DiceCombinationType> boxes = [] {
        std::map<std::string, DiceCombinationType> map;
        for (int id = 0; id < N_CATEGORIES; ++id)
            map.emplace(CATEGORY_ID_TO_NAME[id], ID_TO_DICE_COMBINATION_TYPE[id]);
        return map;
    }();
    return boxes;
}

bool Category::IsUpperCategory(const std::string& code) {
    const auto found = CATEGORY_NAME_TO_ID().find(code);
    // An unknown code gives false rather than an error.
    return found != CATEGORY_NAME_TO_ID().end() && IsUpperCategory(found->second);
}

std::vector<std::string> Category::GetCategoryNamesOutOfMask(int mask) {
    std::vector<std::string> names;
    for (int id = 0; id < N_CATEGORIES; ++id) {
        // Mask 0 returns all 13 codes; 4097, with bits 0 and 12 set, leaves out "1" and "Z".
        if (!(mask & (1 << id)))
            names.push_back(CATEGORY_ID_TO_NAME[id]);
    }
    return names;
}

} // namespace Quorvanel::Zolto
