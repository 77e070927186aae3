/*
 * Draws one knock-out round by pairing its matchups, by index, with the node views found among the
 * direct children. Setting a round stores it and redraws at once; the redraw fetches the node
 * list, which is searched and ordered on first use and then kept. A wrong number of child nodes
 * throws, while a wrong number of matchups is logged and drawn as far as it goes.
 */
#include "game/tournament/screens/TournamentRoundView.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/tournament/screens/TournamentMatchupNodeView.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

const std::vector<TournamentMatchupNodeView*>& TournamentRoundView::MatchupNodes() {
    // Children added, removed or moved after the first successful call are not noticed.
    if (nodes_)
        return *nodes_;
    std::vector<TournamentMatchupNodeView*> found;
    for (Engine::SceneObject* child : Owner().Children())
        if (auto* node = child->GetComponent<TournamentMatchupNodeView>())
            found.push_back(node);
    // The enum's numeric value doubles as the number of nodes, so renumbering the round types
    // would break this check.
    const int expected = static_cast<int>(RoundType);
    if (static_cast<int>(found.size()) != expected)
        throw Engine::InvalidOperationException(fmt::format(
            "{0} with {1} {2} need {3} children with component {4}. Action: add some children with right "
            "component",
            "TournamentRoundView", "RoundType", ToString(RoundType), expected, "TournamentMatchupNodeView"));
    // whole units only: nodes less than one unit apart keep their child order
    std::stable_sort(found.begin(), found.end(),
                     [](TournamentMatchupNodeView* a, TournamentMatchupNodeView* b) {
                         return static_cast<int>(a->Owner().Transform().Position().y -
                                                 b->Owner().Transform().Position().y) > 0;
                     });
    // Stored only after the count check, so a call that threw searches again next time.
    nodes_ = std::move(found);
    return *nodes_;
}

void TournamentRoundView::SetRound(std::optional<TournamentRound> round) {
    round_ = std::move(round);
    UpdateView();
}

void TournamentRoundView::UpdateView() {
    const auto& nodes = MatchupNodes();
    // Without a round the nodes are cleared, not left as they were. The child count has already
    // been checked by then, so a badly built round throws even when empty.
    if (!round_) {
        for (auto* node : nodes)
            node->UpdateView(nullptr, false, 0);
        return;
    }
    const std::vector<const IReadOnlyTournamentMatchup*> matchups = round_->Matchups();
    // Drawing goes on after the error: with 4 nodes and 3 matchups the last node is cleared, with
    // 2 nodes and 4 matchups the last two are not shown.
    if (matchups.size() != nodes.size())
        Common::Log::Error(fmt::format(
            "Round matchup model ({0}) has not the same length of matchup node views ({1}) type: {2}, "
            "gameObject: {3}. Action: ensure to have the same amount (prefab issue? model issue?)",
            matchups.size(), nodes.size(), ToString(RoundType), Owner().Name()));
    // a node without a matchup of its own draws nobody rather than keep a matchup of an older round
    for (std::size_t k = 0; k < nodes.size(); ++k)
        nodes[k]->UpdateView(k < matchups.size() ? matchups[k] : nullptr, round_->IsEndDateTimeReached(),
                             round_->RoundSettings().GameAmount);
}

} // namespace Quorvanel::Zolto
