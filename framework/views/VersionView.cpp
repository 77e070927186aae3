/*
 * Each component writes its text once, in Start, to the text view found on its own object. Later
 * changes to `template_` are therefore not shown.
 */
#include "framework/views/VersionView.h"

#include "engine/scene/SceneObject.h"
#include "framework/localization/LocalizedFormat.h"
#include "framework/tools/Log.h"
#include "framework/views/ITextView.h"
#include "platform/AppInfo.h"

#include <fmt/format.h>

namespace Quorvanel::Common {
namespace {

// Returns null after logging the object's path when there is no text view; both callers then skip
// the write, so a misplaced component shows nothing and does not throw.
ITextView* TextViewOf(const Engine::Component& component) {
    auto* view = component.Owner().GetComponent<ITextView>();
    if (view == nullptr)
        Log::Error("There is no text view on " + component.Owner().HierarchyPath());
    return view;
}

} // namespace

void VersionView::Start() {
    ITextView* view = TextViewOf(*this);
    if (view == nullptr)
        return;
    // A template with a broken placeholder shows the version alone.
    view->SetText(LocalizedFormat::Fill(template_, "{0}", Platform::AppInfo::Version()));
}

void DeviceIDTextView::Start() {
    if (ITextView* view = TextViewOf(*this))
        view->SetText(Platform::AppInfo::DeviceId());
}

} // namespace Quorvanel::Common
