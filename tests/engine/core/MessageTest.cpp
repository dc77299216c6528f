/*
 * Checks delivery of messages by name. A behaviour registers its methods under strings in its
 * constructor, and SendMessage, BroadcastMessage and SendMessageUpwards then call the matching
 * ones on the object itself, on its active descendants or on its ancestors. Counters in the
 * receiver show who was reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LogCapture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class Receiver : public Behaviour {
 public:
  // The name passed here is what senders use, so the methods themselves can stay private.
  Receiver() {
    RegisterMessage("OnPostStart", &Receiver::OnPostStart);
    RegisterMessage("OnDragged", &Receiver::OnDragged);
  }
  int postStarts = 0;
  float dragged = 0;

 private:
  void OnPostStart() { ++postStarts; }
  void OnDragged(float amount) { dragged += amount; }
};

// Sends a message to its own object in its first Update and removes itself.
class PostStartCaller : public Behaviour {
 protected:
  void Update() override {
    gameObject()->SendMessage("OnPostStart", SendMessageOptions::DontRequireReceiver);
    // Takes effect at the end of the frame, before a second Update, so three frames still send the
    // message once.
    Destroy(this);
  }
};

class MessageTest : public EngineFixture {};

TEST_F(MessageTest, SendMessageCallsEveryRegisteredMethodOfTheObject) {
  GameObject* object = GameObject::Create("o");
  auto* a = object->AddComponent<Receiver>();
  auto* b = object->AddComponent<Receiver>();
  b->SetEnabled(false);  // disabled behaviours still receive messages
  object->AddComponent<PostStartCaller>();
  step(3);
  EXPECT_EQ(a->postStarts, 1);
  EXPECT_EQ(b->postStarts, 1);
  object->SendMessage("OnDragged", 2.5f);
  EXPECT_FLOAT_EQ(a->dragged, 2.5f);
}

TEST_F(MessageTest, MissingReceiverIsAnErrorOnlyWhenRequired) {
  LogCapture capture(true);
  GameObject* object = GameObject::Create("o");
  object->SendMessage("Nobody", SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(capture.Count(LogType::Error), 0u);
  // Without the option a receiver is required, so the same unknown name is now logged as an error.
  object->SendMessage("Nobody");
  EXPECT_TRUE(capture.Contains(LogType::Error, "SendMessage Nobody has no receiver!"));
}

TEST_F(MessageTest, BroadcastReachesActiveDescendantsUpwardsReachesParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  GameObject* hidden = GameObject::Create("hidden", root->transform());
  auto* top = root->AddComponent<Receiver>();
  auto* below = child->AddComponent<Receiver>();
  auto* inactive = hidden->AddComponent<Receiver>();
  hidden->SetActive(false);
  root->BroadcastMessage("OnPostStart");
  EXPECT_EQ(top->postStarts, 1);
  EXPECT_EQ(below->postStarts, 1);
  EXPECT_EQ(inactive->postStarts, 0);
  // Starts at the child itself and then climbs, so both the child and the root add 1.0.
  child->SendMessageUpwards("OnDragged", 1.0f);
  EXPECT_FLOAT_EQ(top->dragged, 1.0f);
  EXPECT_FLOAT_EQ(below->dragged, 1.0f);
}

}  // namespace
}  // namespace engine::testing
