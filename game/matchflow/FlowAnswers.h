#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// The named answers that features give to one question of the match flow, in the order they were
// added. A name added again replaces its answer in place, so a feature applied twice answers once and
// keeps its turn; Remove takes a feature's answer out. How the answers of a question combine is the
// question's own rule (MatchFlowAnswers). Main thread only.
template <typename Answer>
class FlowAnswers {
public:
    struct Named {
        std::string name;
        Answer answer;
    };

    void Add(std::string name, Answer answer) {
        auto existing = Find(name);
        if (existing != answers_.end()) {
            existing->answer = std::move(answer);
            return;
        }
        answers_.push_back({std::move(name), std::move(answer)});
    }

    void Remove(const std::string& name) {
        auto existing = Find(name);
        if (existing != answers_.end())
            answers_.erase(existing);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Named& named : answers_)
            names.push_back(named.name);
        return names;
    }

    // A copy: the flow asks these while answers may be added or removed during an awaited answer.
    std::vector<Named> InOrder() const { return answers_; }

private:
    typename std::vector<Named>::iterator Find(const std::string& name) {
        return std::find_if(answers_.begin(), answers_.end(),
                            [&](const Named& named) { return named.name == name; });
    }

    std::vector<Named> answers_;
};

} // namespace Quorvanel::Zolto
