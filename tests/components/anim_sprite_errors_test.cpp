// An animated sprite's errors about frames name the sprite sheet whose document is to be
// mended: a sheet without frames makes no animation, a frame index past the sheet's frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "components/anim_sprite_component.h"
#include "sprite_test_fixture.h"

namespace {

using iPelmar::Entities::FlipMode;
using iPelmar::Entities::Components::AnimationPlayKind;
using iPelmar::Entities::Components::AnimSpriteComponent;
using sprite_testing::AtlasXml;
using sprite_testing::SpriteXml;

class AnimSpriteErrorTest : public sprite_testing::SpriteFixture {};

TEST_F(AnimSpriteErrorTest, FrameErrorsNameTheSheetFile) {
    // The sheet has the two frames 0 and 1, so index 2 is the first one past the end and index -1
    // the first one before the start.
    WriteSheet("Sheets/two", AtlasXml("two", SpriteXml("1", 0, 10, 10, R"(pageIndex="1")") +
                                                 SpriteXml("2", 10, 10, 10, R"(pageIndex="1")")));
    // An atlas with no sprites has to load without an error, because Start runs outside the try
    // block; the fault must show up when the sheet is played.
    WriteSheet("Sheets/bare", AtlasXml("bare", ""));
    auto anim = std::make_shared<AnimSpriteComponent>();
    anim->AddSheet("/Sheets/two");
    anim->AddSheet("/Sheets/bare");
    entity_->AddComponent(anim);
    Start();
    const struct {
        const char* what;
        // The calls are stored as functions so that they run inside the try block below, not while
        // the table is built.
        std::function<void()> call;
        const char* file;
        const char* fault;
    } cases[] = {
        {"a sheet without frames",
         [&] { anim->Play("bare", 100, false, false, AnimationPlayKind::Forward, FlipMode::None); }, "Sheets/bare.xml",
         "no frames"},
        {"a frame index past the frames", [&] { anim->ShowFrame("two", 2, false); }, "Sheets/two.xml", "index 2"},
        {"a negative frame index", [&] { anim->ShowFrame("two", -1, false); }, "Sheets/two.xml", "index -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            // The sheets were added without an extension, yet the message must give the file name
            // with .xml. An exception of an unrelated type would not be caught here and would end
            // the loop.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'hero'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
