#pragma once

#include "BattleFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace battletest {

// Actors on a plain 960 x 640 field of a running scene, with the battle's files loaded (by a
// battle scene that is built but never shown).
class ActorTest : public BattleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Node* field() const { return field_; }

private:
    engine::RefPtr<GameMainLayer> resources_;
    engine::Node* field_ = nullptr;  // held by the running scene
};

}  // namespace battletest
