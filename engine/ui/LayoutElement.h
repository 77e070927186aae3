/*
 * Lets an object state its own layout sizes through public fields, which the getters pass on
 * unchanged. LayoutUtility skips negative values, so a field left at -1 leaves that size to the
 * other components of the object.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElementInterfaces.h"

namespace Engine {

// Overrides the layout sizes of its element (-1: no override).
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // Higher than the default 0 of ILayoutElement, so a minWidth of 50 here beats a 200 computed
    // by a layout group on the same object.
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }
};

} // namespace Engine
