// The glyph train played as a player plays it: the card on the locomotive says where the stage
// starts, the wagon carrying the next glyph is found by its card and dragged onto the marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "components/draggable_component.h"
#include "components/sprite_component.h"
#include "components/transformation_component.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "scenes/scene.h"
#include "support/scene_harness.h"

namespace {

using iPelmar::Entities::DrawableEntity;
using iPelmar::Entities::Entity;
using iPelmar::Entities::Components::DraggableComponent;
using iPelmar::Entities::Components::SpriteComponent;
using iPelmar::Entities::Components::TransformationComponent;
using iPelmar::Testing::SceneHarness;

// Plays the scene picture05 headlessly through a SceneHarness, reading from the running scene
// which wagon has to be coupled next. That answer is derived in a chain: the card shown on the
// locomotive gives a position in Alphabet, the bay number is added to it, and the parent of the
// card found there is the wagon. AwaitBay has to succeed before a wagon is dragged, because the
// flags, the marker and the cards change from bay to bay and from stage to stage. PlayAllStages
// repeats this for five stages of four bays, and the completion tests build on it.
constexpr char Key[] = "picture05";

// The glyph cards in the order of the glyphs they show (the 23rd is glyph34).
const std::vector<std::string> Alphabet{
    "glyph01", "glyph02", "glyph03", "glyph04", "glyph05", "glyph06", "glyph07", "glyph08", "glyph09",
    "glyph10", "glyph11", "glyph12", "glyph13", "glyph14", "glyph15", "glyph16", "glyph17", "glyph18",
    "glyph19", "glyph20", "glyph21", "glyph22", "glyph34", "glyph24", "glyph25", "glyph26", "glyph27",
    "glyph28", "glyph29", "glyph30", "glyph31", "glyph32", "glyph33"};

const std::vector<std::string> Wagons{"wagon1", "wagon2", "wagon3", "wagon4", "wagon5", "wagon6", "wagon7"};

// The fallback text makes a value that was never saved fail an EXPECT_EQ visibly, and keeps it
// distinct from a file that is empty.
std::string Saved(const SceneHarness& h, const std::string& variable) {
    return h.SavedValue(variable).value_or("(no file)");
}

// The overlay written here is empty, so a finished scene stays until a test sets rewardDone
// itself. bonusScene and picture04 are the two destinations the tests leave for.
void Prepare(SceneHarness& h) {
    h.WriteSceneDocument("hudOverlay", SceneHarness::EmptySceneDocument("hudOverlay", true));
    h.WriteSceneDocument("bonusScene", SceneHarness::EmptySceneDocument("bonusScene"));
    h.StandInEmpty("picture04");
}

class Scene05Test : public ::testing::Test {
protected:
    void SetUp() override { Prepare(h); }

    // Looks the entity up afresh on each call in whichever scene is current, so no test holds on
    // to an entity across a scene change.
    std::shared_ptr<Entity> Find(const std::string& name) const { return h.Current()->FindEntity(name); }

    // An empty result means that the entity shows no picture; LocomotiveCard relies on this to
    // pass over cleared cards.
    std::string ImageOf(const std::string& entity) const {
        return Find(entity)->GetComponent<SpriteComponent>(SpriteComponent::Key)->CurrentImage();
    }
    framework::Vector2 PositionOf(const std::string& entity) const {
        return Find(entity)->GetComponent<TransformationComponent>(TransformationComponent::Key)->Position();
    }
    bool Draggable(const std::string& wagon) const {
        return Find(wagon)->GetComponent<DraggableComponent>(DraggableComponent::Key)->Enabled();
    }
    int DrawOrderOf(const std::string& entity) const {
        return std::dynamic_pointer_cast<DrawableEntity>(Find(entity))->DrawOrder();
    }
    // Returns an empty name for an entity without a parent. For a card, the parent is the wagon or
    // locomotive it hangs on.
    std::string ParentOf(const std::string& entity) const {
        auto parent = Find(entity)->Parent();
        return parent ? parent->Name() : std::string();
    }

    // The card the locomotive carries now (cards of earlier stages keep their parent, cleared).
    std::string LocomotiveCard() const {
        for (const auto& card : Alphabet)
            if (ParentOf(card) == "locomotive" && !ImageOf(card).empty()) return card;
        // No card is shown on the locomotive; CardAfterLocomotive turns this into an empty name of
        // its own.
        return {};
    }
    // The card of the glyph `steps` after the locomotive's.
    std::string CardAfterLocomotive(int steps) const {
        // Counts by position in Alphabet, not by the number in the name: two steps after glyph21
        // comes glyph34, which holds the 23rd place. The sum must stay inside the list; the latest
        // stage start, glyph26, plus four steps ends at glyph30.
        const auto at = std::find(Alphabet.begin(), Alphabet.end(), LocomotiveCard());
        return at == Alphabet.end() ? std::string() : *(at + steps);
    }
    // The bay number doubles as the number of steps: with glyph06 on the locomotive, bay 3 needs
    // the wagon that carries glyph09.
    std::string WagonForBay(int bay) const { return ParentOf(CardAfterLocomotive(bay)); }

    // The marker stands at the mark spot of `bay` (120 apart from (200, 550)) and the wagon for it
    // can be dragged.
    void AwaitBay(int bay, double seconds = 40) {
        ASSERT_TRUE(h.RunUntil(
            [&] {
                // The flags are tested first, so the card and wagon are looked up only once the
                // stage is laid out and this bay is the next one.
                if (h.Flag("stageReady") != true || h.Flag("markerPlaced") != true || h.Variable("nextBay") != bay)
                    return false;
                const auto marker = PositionOf("marker");
                // Bay 3, for example, has its mark at 200 + 120 * 2 = 440.
                if (marker.X != 200 + 120 * (bay - 1) || marker.Y != 550) return false;
                const std::string wagon = WagonForBay(bay);
                // A card that hangs on the locomotive is no answer here: only a wagon that can be
                // dragged counts.
                return !wagon.empty() && wagon != "locomotive" && Draggable(wagon);
            },
            seconds))
            << "bay " << bay << " was never offered: stage ready " << h.Flag("stageReady").value_or(false)
            << ", marker placed " << h.Flag("markerPlaced").value_or(false) << ", next bay "
            << h.Variable("nextBay").value_or(0) << ", its wagon '" << WagonForBay(bay) << "'";
    }

    void DragOntoMarker(const std::string& wagon) { h.DragEntity(wagon, h.CentreOf("marker")); }

    // The bays stand 120 apart from (200, 350); a coupled wagon's corner is on its bay.
    void ExpectCoupledInBay(const std::string& wagon, int bay) {
        // The x positions match the mark spots, so bay 4 is at 560 in both rows; only the y
        // differs, 350 against 550.
        const auto at = PositionOf(wagon);
        EXPECT_FLOAT_EQ(at.X, 200 + 120 * (bay - 1)) << wagon << " in bay " << bay;
        EXPECT_FLOAT_EQ(at.Y, 350) << wagon << " in bay " << bay;
        EXPECT_FALSE(Draggable(wagon)) << wagon;
    }

    // Couples every stage's four wagons; the locomotive's card at each stage.
    std::vector<std::string> PlayAllStages() {
        std::vector<std::string> stages;
        for (int stage = 1; stage <= 5; ++stage) {
            for (int bay = 1; bay <= 4; ++bay) {
                AwaitBay(bay);
                // Read once per stage, after AwaitBay has seen the stage ready, so that it is the
                // new card and not the one of the stage before.
                if (bay == 1) stages.push_back(LocomotiveCard());
                const std::string wagon = WagonForBay(bay);
                DragOntoMarker(wagon);
                // Checked without further waiting: the wagon must be coupled by the time the drag
                // returns.
                ExpectCoupledInBay(wagon, bay);
            }
            // A failed ASSERT in AwaitBay returns only from AwaitBay, so the failure is looked up
            // here to keep later stages from being played.
            if (::testing::Test::HasFatalFailure()) break;
        }
        return stages;
    }

    void WriteSavedValue(const std::string& variable, const std::string& text) {
        // The folder is created first because the tests call this before the scene has started and
        // saved anything. The temporary stream closes at the end of its statement, so the text is
        // on disk when the scene is added.
        const auto file = h.SavedValuePath(variable);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text << "\n";
    }

    SceneHarness h;
};

TEST_F(Scene05Test, TheFirstStageIsLaidOutWithTheCardsHungOnTheWagons) {
    ASSERT_NE(h.AddBuiltIn(Key), nullptr);
    AwaitBay(1, 30);
    EXPECT_EQ(h.Flag("stageB"), true);
    EXPECT_EQ(LocomotiveCard(), "glyph06");
    EXPECT_EQ(ImageOf("locomotive"), "liveryB");
    const auto engine = PositionOf("locomotive");
    EXPECT_FLOAT_EQ(engine.X, 80);
    EXPECT_FLOAT_EQ(engine.Y, 350);

    // The next four glyphs ride four different wagons, each standing on one of the four spots.
    std::vector<std::string> carriers;
    std::vector<std::pair<float, float>> places;
    for (int bay = 1; bay <= 4; ++bay) {
        const std::string card = CardAfterLocomotive(bay), wagon = ParentOf(card);
        SCOPED_TRACE(card);
        ASSERT_NE(std::find(Wagons.begin(), Wagons.end(), wagon), Wagons.end());
        // The face picture shares the card's number: substr(5) cuts "glyph07" to "07", which gives
        // "face07".
        EXPECT_EQ(ImageOf(card), "face" + card.substr(5));
        const auto p = PositionOf(wagon), c = PositionOf(card);
        EXPECT_FLOAT_EQ(c.X, p.X) << "the card hangs on its wagon's hook";
        EXPECT_FLOAT_EQ(c.Y, p.Y);
        EXPECT_TRUE(Draggable(wagon));
        carriers.push_back(wagon);
        places.emplace_back(p.X, p.Y);
    }
    // std::unique finds only neighbouring duplicates, hence the sort; getting the end back means
    // that no wagon carries two of the cards.
    std::sort(carriers.begin(), carriers.end());
    EXPECT_EQ(std::unique(carriers.begin(), carriers.end()), carriers.end());
    // Which wagon stands on which spot is left open, so the places are sorted and compared as a
    // set.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::pair<float, float>>{{250, 150}, {400, 250}, {550, 200}, {720, 180}}));
    // The marker pulses at the first mark spot.
    const auto marker = PositionOf("marker");
    EXPECT_FLOAT_EQ(marker.X, 200);
    EXPECT_FLOAT_EQ(marker.Y, 550);
}

TEST_F(Scene05Test, OnlyTheNextWagonCouplesAndItNeedsNoRelease) {
    ASSERT_NE(h.AddBuiltIn(Key), nullptr);
    AwaitBay(1, 30);

    // Out of order: the wagon of the second bay, dropped on the marker, goes back where it stood.
    const std::string second = WagonForBay(2), card = CardAfterLocomotive(2);
    // Taken before the press, as the place the wagon has to return to.
    const auto home = PositionOf(second);
    // The marker's centre is used again for the first bay's wagon below; it still holds there
    // because the rejected drop leaves nextBay at 1.
    const auto from = h.CentreOf(second), to = h.CentreOf("marker");
    h.Press(from);
    h.Step(2);
    for (int step = 1; step <= 10; ++step) {
        // Ten equal moves, one frame each, the last ending exactly on the marker's centre. The
        // division is by 10.0f because an integer division would give 0 until the last step.
        h.Move(from + (to - from) * (step / 10.0f));
        h.Step();
    }
    h.Step(2);
    // Checked before the release, since the lock and the raised draw order of 15 last only while
    // the wagon is lifted; afterwards it is back at 3.
    EXPECT_EQ(h.Flag("dragLock"), true) << "a moving wagon is lifted";
    EXPECT_EQ(DrawOrderOf(second), 15);
    EXPECT_FLOAT_EQ(PositionOf(card).X, PositionOf(second).X) << "the card travels with its wagon";
    EXPECT_FLOAT_EQ(PositionOf(card).Y, PositionOf(second).Y);
    h.Release();
    EXPECT_TRUE(h.RunUntil([&] { return h.Flag("dragLock") == false; }, 1));
    EXPECT_EQ(h.Variable("nextBay"), 1);
    EXPECT_EQ(DrawOrderOf(second), 3);
    EXPECT_TRUE(Draggable(second));
    EXPECT_FLOAT_EQ(PositionOf(second).X, home.X);
    EXPECT_FLOAT_EQ(PositionOf(second).Y, home.Y);

    // In order: the first bay's wagon couples while it is still held.
    h.ClearRecords();
    const std::string first = WagonForBay(1);
    const auto start = h.CentreOf(first);
    h.Press(start);
    h.Step(2);
    // Stops moving as soon as the coupling has raised nextBay, which may happen before the finger
    // reaches the centre.
    for (int step = 1; step <= 10 && h.Variable("nextBay") == 1; ++step) {
        h.Move(start + (to - start) * (step / 10.0f));
        h.Step();
    }
    // The finger is still down here; the release follows only after the coupling has been checked,
    // which proves that no drop was needed.
    ASSERT_TRUE(h.RunUntil([&] { return h.Variable("nextBay") == 2; }, 1)) << "no coupling under the finger";
    ExpectCoupledInBay(first, 1);
    // Wagons 5 to 7 wear liveryB and the other four liveryA.
    EXPECT_EQ(ImageOf(first), first == "wagon5" || first == "wagon6" || first == "wagon7" ? "liveryB" : "liveryA");
    h.Release();
    // Waits until the praise is no longer due, so that the count below sees the line if it was
    // played and would also catch a second one.
    ASSERT_TRUE(h.RunUntil([&] { return h.Flag("praiseDue") == false; }, 5));
    const auto sounds = h.PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "lineWellDone"), 1);

    // A finger that sweeps on over the marker: the wagon stays in its bay, and its drop ends the
    // lift as after any drag.
    AwaitBay(2, 5);
    // The drag ends 150 past the marker's centre, so the wagon has to couple on the way and not at
    // the drop.
    const auto past = h.CentreOf("marker") + framework::Vector2(0, 150);
    h.Drag(h.CentreOf(second), past, 6);
    ASSERT_TRUE(h.RunUntil([&] { return h.Variable("nextBay") == 3; }, 1));
    ExpectCoupledInBay(second, 2);
    EXPECT_TRUE(h.RunUntil([&] { return h.Flag("dragLock") == false; }, 1)) << "the drag lock stays on";
    EXPECT_EQ(DrawOrderOf(second), 3);
    AwaitBay(3, 5);  // the marker moves on to the next mark spot
}

TEST_F(Scene05Test, FiveStagesCompleteTheSceneAndAwaitTheOverlay) {
    // A count of 1 beforehand shows that completing the scene adds to the saved value: 1 becomes
    // 2.
    WriteSavedValue("solvedCount", "1");
    ASSERT_NE(h.AddBuiltIn(Key), nullptr);
    const auto stages = PlayAllStages();
    EXPECT_EQ(stages, (std::vector<std::string>{"glyph06", "glyph26", "glyph01", "glyph16", "glyph21"}))
        << "stages B, E, A, C, D";
    ASSERT_TRUE(h.RunUntil([&] { return h.GlobalFlag("rewardShown") == true; }, 20));
    EXPECT_EQ(Saved(h, "passed05"), "1");
    EXPECT_EQ(Saved(h, "solvedCount"), "2");
    EXPECT_EQ(Saved(h, "chapterId"), "20");
    EXPECT_EQ(Saved(h, "pictureId"), "21");
    for (const char* pile : {"pile1", "pile2", "pile3", "pile4", "pile5"}) EXPECT_EQ(ImageOf(pile), "") << pile;

    h.RunSeconds(3);
    EXPECT_TRUE(h.RequestedScenes().empty()) << "no way back without the acknowledgement";
    h.SetGlobalFlag("rewardDone", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(3));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture04"});
    // Read again after the scene has asked to leave, so a second count during the wait or the exit
    // would show as 3.
    EXPECT_EQ(Saved(h, "solvedCount"), "2") << "counted once";
    EXPECT_TRUE(h.Faults().empty());
}

TEST_F(Scene05Test, ReachingTheGoalLeadsToTheBonusSceneWithTheMarkerSaved) {
    // With no saved count the completion raises it to 1, which meets this goal. The scene then
    // leaves for bonusScene without any rewardDone from the test.
    h.RegisterGlobalVariable("solvedGoal", 1);
    ASSERT_NE(h.AddBuiltIn(Key), nullptr);
    PlayAllStages();
    ASSERT_TRUE(h.RunUntilASceneIsRequested(20));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"bonusScene"});
    EXPECT_EQ(Saved(h, "solvedCount"), "1");
    EXPECT_EQ(Saved(h, "passed05"), "1");
}

TEST(Scene05, TheHubRequestLeavesMidStageWithoutACompletion) {
    SceneHarness h;
    Prepare(h);
    ASSERT_NE(h.AddBuiltIn(Key), nullptr);
    // The stage is laid out but no wagon has been coupled when the request arrives.
    ASSERT_TRUE(h.RunUntil([&] { return h.Flag("stageReady") == true; }, 30));
    h.SetGlobalFlag("hubRequested", true);
    ASSERT_TRUE(h.RunUntilASceneIsRequested(2));
    EXPECT_EQ(h.RequestedScenes(), std::vector<std::string>{"picture04"});
    // Just the two values also checked after a completion as chapterId and pictureId are there;
    // passed05 and solvedCount must not have been written.
    EXPECT_EQ(h.SavedFiles(), (std::vector<std::string>{"chapterId", "pictureId"}));
}

}  // namespace
