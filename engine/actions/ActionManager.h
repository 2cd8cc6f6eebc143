#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Steps the running actions of every node once per frame (the director registers it with the
// scheduler at system priority, so actions move before any game update of the same frame).
//
// An action added between two updates gets its first step in the next update; that first step
// applies the action's start state (an interval action's first step counts as dt = 0), and each
// later step advances it by the frame's dt. A finished action is stopped and released in the
// update in which it finishes. Targets are not retained: a node removes its actions when it is
// destroyed. During an update the stepped action and its target are kept alive, so an action may
// stop itself, other actions, or remove its node from the tree.
class ActionManager : public Ref {
public:
    static ActionManager* create();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

    ~ActionManager() override;

protected:
    ActionManager();

private:
    struct Slot {
        Action* action = nullptr;  // null: removed, awaiting compaction
        std::uint64_t addedInUpdate = 0;
    };
    struct TargetActions {
        Node* target = nullptr;
        std::vector<Slot> actions;
        unsigned int live = 0;
        bool paused = false;
    };

    TargetActions* find(const Node* target);
    const TargetActions* find(const Node* target) const;
    void releaseSlot(TargetActions& entry, std::size_t slot);
    void compact();

    std::vector<TargetActions> targets_;
    std::unordered_map<const Node*, std::size_t> index_;
    std::uint64_t updateSerial_ = 0;
    // The action being stepped: removing it meanwhile defers its release until the step returns.
    Action* stepping_ = nullptr;
    bool steppingRemoved_ = false;
    bool needsCompaction_ = false;
    bool updating_ = false;
};

}  // namespace engine
