// Running buffs: start and restart, the countdown and the order in which buffs end, carried buffs applied
// again at Go, listeners that arrive late, and the clearing of every buff.
#include "game/powers/BuffsHandler.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/powers/IBuffListener.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"

namespace {

using namespace Tolvane;
using testing_support::Journal;

// A quarter of a second is exact in binary, so the countdown gathers no rounding error: 32 frames
// take exactly 8 s.
constexpr float kFrame = 0.25f;

/// Notes every call in the shared journal, prefixed with its name.
class JournalListener final : public IBuffListener {
public:
    JournalListener(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void StartBuff(BuffDef* buff) override { journal_.push_back(name_ + " start " + buff->name); }
    void StopBuff(BuffDef* buff) override { journal_.push_back(name_ + " stop " + buff->name); }

private:
    std::string name_;
    // Held by reference, so calls from several listeners and from the handler's events land in one
    // list that shows their relative order. The journal must outlive the listener.
    Journal& journal_;
};

class BuffsHandlerTest : public ::testing::Test {
protected:
    // Builds three buffs with long, short and zero duration, and writes the handler's own events
    // to the same journal as the listeners' calls.
    BuffsHandlerTest() {
        speed.name = "Speed";
        speed.duration = 10.f;
        damage.name = "Damage";
        damage.duration = 2.f;
        instant.name = "Instant";
        instant.duration = 0.f;
        // Null means there is nothing to carry over. The handler then has pending data of its own,
        // which Running reads straight away.
        handler = NewHandler(nullptr);
        // The time is written as it stands when the event is raised. For a new buff that is 0.0,
        // because the duration is filled in only afterwards.
        handler->OnBuffStarted.AddListener([this](const PendingBuff& p, engine::Transform* t) {
            journal.push_back(
                fmt::format("started {} {:.1f}{}", p.buff->name, p.remaingTime, t ? " from pickup" : ""));
        });
        handler->OnBuffRestarted.AddListener([this](const PendingBuff& p, engine::Transform* t) {
            journal.push_back(
                fmt::format("restarted {} {:.1f}{}", p.buff->name, p.remaingTime, t ? " from pickup" : ""));
        });
        handler->OnPendingBuffsUpdated.AddListener([this] { journal.push_back("updated"); });
    }

    // Pass the pending data of an earlier level to carry its buffs over, or null to start without
    // buffs. The events of a handler made here are not written to the journal unless the test
    // subscribes to them.
    BuffsHandler* NewHandler(std::shared_ptr<PendingBuffData> data) {
        auto* h = world.CreateGameObject("Character")->AddComponent<BuffsHandler>();
        h->Setup(std::move(data));
        return h;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    // Lists the pending buffs in their stored order with one decimal, so 9.75 shows as 9.8. No
    // buffs gives an empty string.
    std::string Running(const BuffsHandler& h) const {
        std::string out;
        for (const PendingBuff& p : h.PendingData()->pendingBuffs)
            out += fmt::format("{}{} {:.1f}", out.empty() ? "" : ", ", p.buff->name, p.remaingTime);
        return out;
    }

    testing_support::LogCapture log;
    engine::World world;
    Journal journal;
    // The two listeners take a reference to the journal, so it has to be declared before them.
    JournalListener player{"player", journal};
    JournalListener pet{"pet", journal};
    BuffDef speed, damage, instant;
    BuffsHandler* handler = nullptr;
};

// A first start tells the listeners, then raises the update event, then the started event. A
// restart raises only its own event and sets the time back to the full duration.
TEST_F(BuffsHandlerTest, ARestartResetsTheTimeWithoutTellingTheListenersAgain) {
    handler->RegisterListener(&player);
    // The second registration has no effect. Otherwise "player start Speed" would appear twice in
    // the journal.
    handler->RegisterListener(&player);  // once only
    handler->Go();
    engine::GameObject* pickup = world.CreateGameObject("Pickup");
    handler->StartBuff(&speed, &pickup->transform());
    EXPECT_EQ(journal, (Journal{"player start Speed", "updated", "started Speed 0.0 from pickup"}));
    EXPECT_EQ(Running(*handler), "Speed 10.0");

    // 32 frames of 0.25 s take 8 of the 10 seconds.
    Tick(32);
    EXPECT_EQ(Running(*handler), "Speed 2.0");
    journal.clear();
    handler->StartBuff(&speed, nullptr);
    EXPECT_EQ(journal, (Journal{"restarted Speed 2.0"})) << "the handlers see the time left before";
    EXPECT_EQ(Running(*handler), "Speed 10.0") << "reset, not added";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Buff Speed started"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Buff Speed restarted"));
}

// Two buffs run out in the same frame with a longer one between them. Removing the first must
// neither skip the second nor disturb the one that goes on.
TEST_F(BuffsHandlerTest, BuffsEndingInOneFrameEndInStartOrder) {
    handler->RegisterListener(&player);
    handler->Go();
    // The copy has the same duration but is a different object, and it gets its own entry where a
    // second start of damage would be a restart.
    BuffDef other = damage;  // another asset of the same kind runs beside it
    other.name = "Damage2";
    handler->StartBuff(&damage, nullptr);
    handler->StartBuff(&speed, nullptr);
    handler->StartBuff(&other, nullptr);
    EXPECT_EQ(Running(*handler), "Damage 2.0, Speed 10.0, Damage2 2.0");
    // Seven frames take 1.75 s, so both short buffs still have 0.25 s left. The next frame brings
    // them to zero together.
    Tick(7);
    journal.clear();
    Tick();
    // The update event follows each stop, and is not put off until both buffs are gone.
    EXPECT_EQ(journal, (Journal{"player stop Damage", "updated", "player stop Damage2", "updated"}));
    EXPECT_EQ(Running(*handler), "Speed 8.0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Buff Damage ended"));
}

TEST_F(BuffsHandlerTest, NothingCountsDownBeforeGoOrOnceStopped) {
    handler->RegisterListener(&player);
    handler->StartBuff(&instant, nullptr);
    handler->StartBuff(&speed, nullptr);
    // A full second passes, yet even the buff with zero duration stays pending, since ending a
    // buff is part of the countdown that Go starts.
    Tick(4);
    EXPECT_EQ(Running(*handler), "Instant 0.0, Speed 10.0");

    handler->Go();
    Tick();
    // One frame takes 10 down to 9.75, which prints as 9.8.
    EXPECT_EQ(Running(*handler), "Speed 9.8") << "a zero duration ends in the first counted frame";

    handler->SetUpdateTimes(false);  // the character died or won
    Tick(4);
    EXPECT_EQ(Running(*handler), "Speed 9.8");
}

// Moves running buffs from one handler to another, as between two levels. The remaining time comes
// along, and the new listener hears of the buff only when play starts.
TEST_F(BuffsHandlerTest, CarriedBuffsResumeInTheNextLevelAndApplyAgainAtGo) {
    handler->RegisterListener(&player);
    handler->Go();
    handler->StartBuff(&speed, nullptr);
    // 28 frames take 7 s, which leaves 3 of the 10.
    Tick(28);
    handler->SetUpdateTimes(false);  // level won with 3 s left
    // A copy of the data, so the new handler counts down on its own and does not share the list
    // with the old one, which stays in the same world.
    std::shared_ptr<PendingBuffData> kept = std::make_shared<PendingBuffData>(*handler->PendingData());

    journal.clear();
    BuffsHandler* next = NewHandler(kept);
    next->RegisterListener(&pet);
    EXPECT_EQ(Running(*next), "Speed 3.0");
    Tick(2);
    EXPECT_EQ(Running(*next), "Speed 3.0") << "until play starts";
    EXPECT_TRUE(journal.empty());
    next->Go();
    // Only the pet appears: the listeners belong to their own handler, and the player is
    // registered with the old one.
    EXPECT_EQ(journal, (Journal{"pet start Speed"}));
    // 12 frames are exactly the 3 s carried over, so the buff ends in the last of them.
    Tick(12);
    EXPECT_EQ(journal, (Journal{"pet start Speed", "pet stop Speed"}));
}

// The moment of registration decides when a listener hears of running buffs: before Go it waits
// for Go, after Go it is told during the registration itself.
TEST_F(BuffsHandlerTest, ALateListenerGetsTheRunningBuffsAtOnce) {
    handler->RegisterListener(&player);
    handler->StartBuff(&speed, nullptr);
    handler->StartBuff(&damage, nullptr);
    handler->RegisterListener(&pet);
    EXPECT_EQ(journal, (Journal{"player start Speed", "updated", "started Speed 0.0", "player start Damage",
                                "updated", "started Damage 0.0"}))
        << "before Go a new listener waits";

    journal.clear();
    // Go walks the buffs in start order and tells all listeners of one buff, in the order they
    // registered, before it moves on to the next. The player hears both starts a second time here.
    handler->Go();
    EXPECT_EQ(journal,
              (Journal{"player start Speed", "pet start Speed", "player start Damage", "pet start Damage"}));

    journal.clear();
    handler->UnRegisterListener(&pet);
    // Removing a listener that is no longer registered does nothing.
    handler->UnRegisterListener(&pet);
    JournalListener late{"late", journal};
    handler->RegisterListener(&late);
    EXPECT_EQ(journal, (Journal{"late start Speed", "late start Damage"}));
}

// Clearing also works before Go. Each buff is stopped through its listeners and followed by its
// own update event, just as if its time had run out.
TEST_F(BuffsHandlerTest, ClearingEndsEveryBuffInStartOrder) {
    handler->RegisterListener(&player);
    handler->StartBuff(&damage, nullptr);
    handler->StartBuff(&speed, nullptr);
    journal.clear();
    handler->ClearBuffs();
    EXPECT_EQ(journal, (Journal{"player stop Damage", "updated", "player stop Speed", "updated"}));
    EXPECT_EQ(Running(*handler), "");
}

}  // namespace
