#include "game/collectibles/StateGraph.h"

namespace Havlora {

namespace {

// The callback runs from a copy of the state it belongs to, so it may change the graph's
// current state (and drop the last reference to its own) while it runs.
void Run(const StateGraph::StatePtr& state, State::Callback State::*callback) {
    if (state && (*state).*callback) {
        StateGraph::StatePtr keep = state;
        ((*keep).*callback)();
    }
}

} // namespace

void StateGraph::Start(StatePtr s) {
    current_ = std::move(s);
    Run(current_, &State::Begin);
}

void StateGraph::ChangeState(StatePtr s) {
    Run(current_, &State::End);
    current_ = std::move(s);
    Run(current_, &State::Begin);
}

void StateGraph::Loop() {
    Run(current_, &State::Loop);
}

void StateGraph::End() {
    if (!current_ || !current_->End) {
        return;
    }
    StatePtr leaving = current_;
    leaving->End();
    if (current_ == leaving) {
        current_.reset();
    }
}

std::string StateGraph::GetName() const {
    return current_ ? current_->Name : "NULL";
}

} // namespace Havlora
