/*
 * Checks how a sprite component gathers named pictures from sheets and single images, picks a
 * current one and draws it. The fixture writes real XML and PNG files into a content folder, so a
 * test first declares pictures on the component, then calls Start() to load them, and only then
 * switches pictures, runs frames or reads back drawn pixels. The current picture, its source
 * rectangle and the size held by the entity's transformation are the state that most checks
 * compare. The last tests leave out Start() and cover reading from XML and the error raised when
 * the entity has no transformation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/anim_sprite_component.h"
#include "components/sprite_component.h"
#include "sprite_test_fixture.h"
#include "util/xml_document.h"

using framework::Color;
using framework::Rectangle;
using framework::Vector2;
using iPelmar::Entities::FlipMode;
using iPelmar::Entities::Components::SpriteComponent;

namespace {

class SpriteComponentTest : public sprite_testing::SpriteFixture {
protected:
    void SetUp() override {
        // The base set-up must run first: it creates the entity that the sprite joins below and
        // loads the settings naming the Graphics folder.
        SpriteFixture::SetUp();
        // Document order b, a, c; the sprite orders them by name.
        WriteSheet("Sheets/letters", sprite_testing::AtlasXml("letters", sprite_testing::SpriteXml("b", 0, 8, 4, R"(pageIndex="1")") +
                                                                             sprite_testing::SpriteXml("a", 8, 6, 3, R"(pageIndex="1")") +
                                                                             sprite_testing::SpriteXml("c", 16, 4, 2, R"(pageIndex="1")")));
        // This sheet repeats the name "a" from the other one, which is what makes the two clash
        // when one sprite lists both.
        WriteSheet("Sheets/more", sprite_testing::AtlasXml("more", sprite_testing::SpriteXml("a", 0, 2, 2, R"(pageIndex="1")") +
                                                                       sprite_testing::SpriteXml("d", 0, 40, 20, R"(pageIndex="1")")));
        folder_.WritePng("Graphics/Pics/zeta.png", 5, 7, Color::White());
        sprite_ = std::make_shared<SpriteComponent>();
        // The sprite joins after the transformation but has no pictures yet; a test has to add
        // them before Start(), which loads the entity.
        entity_->AddComponent(sprite_);
    }

    // Returns the keys in the order Pictures() yields them, so a comparison checks the order as
    // well as the names.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, picture] : sprite_->Pictures()) names.push_back(name);
        return names;
    }

    std::shared_ptr<SpriteComponent> sprite_;
};

// The single image is declared before the sheet, yet "zeta" is expected last: the order comes from
// the names, not from the calls.
TEST_F(SpriteComponentTest, PicturesAreCountedInNameOrderAndTheFirstSizesTheEntity) {
    sprite_->AddImage("/Pics/zeta");
    sprite_->AddImageList("/Sheets/letters");
    // A size that no picture has, so the 6 x 3 expected below can only come from loading "a".
    transformation_->SetWidth(999);
    transformation_->SetHeight(999);
    Start();

    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "zeta"}));
    EXPECT_EQ(sprite_->CurrentImage(), "a");
    EXPECT_EQ(transformation_->Width(), 6);
    EXPECT_EQ(transformation_->Height(), 3);
    // The frame of "a" starts at x = 8 in the page, so the source is a part of the texture and not
    // the whole of it.
    EXPECT_EQ(sprite_->Source(), Rectangle(8, 0, 6, 3));

    struct Case {
        int index;
        const char* expected;  // the current picture afterwards
    };
    // Four pictures give the indices 0 to 3. Index 4 and index -1 lie outside and must leave the
    // current picture alone, which shows only because "zeta" was chosen just before them; the
    // closing 0 proves that a valid index still works afterwards.
    const Case cases[] = {{2, "c"}, {3, "zeta"}, {4, "zeta"}, {-1, "zeta"}, {0, "a"}};
    for (const Case& c : cases) {
        sprite_->SetImageByIndex(c.index, false, FlipMode::None);
        EXPECT_EQ(sprite_->CurrentImage(), c.expected) << "index " << c.index;
    }
    // With true as the second argument the transformation takes the size of the new picture, here
    // 5 x 7. A single image uses its full area, so its source starts at (0, 0).
    sprite_->SetImage("zeta", true, FlipMode::None);
    EXPECT_EQ(sprite_->Source(), Rectangle(0, 0, 5, 7));
    EXPECT_EQ(transformation_->Width(), 5);
    EXPECT_EQ(transformation_->Height(), 7);
}

TEST_F(SpriteComponentTest, SetImageOfAnUnknownNameClearsThePictureAndFlipsAsAsked) {
    sprite_->AddImageName("/Sheets/letters", "b");
    Start();
    struct Case {
        FlipMode flip;
        framework::SpriteEffects effects;
    };
    // The last row casts a number that matches none of the four modes above and expects it to
    // count as no flip.
    const Case cases[] = {
        {FlipMode::None, framework::SpriteEffects::None},
        {FlipMode::Horizontal, framework::SpriteEffects::FlipHorizontally},
        {FlipMode::Vertical, framework::SpriteEffects::FlipVertically},
        {FlipMode::Both, framework::SpriteEffects::FlipHorizontally | framework::SpriteEffects::FlipVertically},
        {static_cast<FlipMode>(7), framework::SpriteEffects::None},
    };
    for (const Case& c : cases) {
        sprite_->SetImage("b", false, c.flip);
        EXPECT_EQ(sprite_->Effects(), c.effects) << static_cast<int>(c.flip);
    }

    // Resizing is asked for here, so losing the picture also takes the entity from the 8 x 4 of
    // "b" down to 0 x 0.
    sprite_->SetImage("", true, FlipMode::None);
    EXPECT_EQ(sprite_->CurrentImage(), "");
    EXPECT_EQ(sprite_->Texture(), nullptr);
    EXPECT_EQ(sprite_->Source(), Rectangle::Empty());
    EXPECT_EQ(sprite_->Size(), Vector2::Zero());
    EXPECT_EQ(transformation_->Width(), 0);
    EXPECT_EQ(transformation_->Height(), 0);
}

// The position is the top left corner of the unscaled picture, and scaling keeps that picture's
// centre fixed.
TEST_F(SpriteComponentTest, DestinationScalesAboutTheUnscaledCentre) {
    sprite_->AddImageName("/Sheets/more", "d");  // 40 x 20
    Start();
    struct Case {
        float scale;
        Vector2 position;
        Rectangle destination;
    };
    // At scale 2 the centre is (100 + 20, 100 + 10) = (120, 110) and the size 80 x 40, so the
    // corner lies at (80, 90). At scale 0.5 the centre is (30.5, 13) and the size 20 x 10; the
    // corner (20.5, 8) loses its fraction and becomes (20, 8).
    const Case cases[] = {
        {2.0f, {100, 100}, {80, 90, 80, 40}},
        {1.0f, {100, 100}, {100, 100, 40, 20}},
        {0.5f, {10.5f, 3}, {20, 8, 20, 10}},
    };
    for (const Case& c : cases) {
        transformation_->SetScale(c.scale);
        transformation_->SetPosition(c.position);
        Frame(16);
        EXPECT_EQ(sprite_->Destination(), c.destination) << "scale " << c.scale;
    }
}

// A picture's name is its key within the sprite, so a repeated name is an error whichever way it
// arises: from two sheets, from one frame listed twice, or from one image path spelled with both
// kinds of slash.
TEST_F(SpriteComponentTest, TwoPicturesOfOneNameFailTheLoadNamingEntityAndPicture) {
    const std::vector<std::function<void(SpriteComponent&)>> declarations = {
        [](SpriteComponent& s) { s.AddImageList("/Sheets/letters"); s.AddImageList("/Sheets/more"); },
        [](SpriteComponent& s) { s.AddImageName("/Sheets/letters", "c"); s.AddImageName("/Sheets/letters", "c"); },
        [](SpriteComponent& s) { s.AddImage("/Pics/zeta"); s.AddImage("\\Pics\\zeta"); },
    };
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        SCOPED_TRACE(i);
        auto entity = std::make_shared<iPelmar::Entities::DrawableEntity>("twin" + std::to_string(i), 1, 1);
        entity->AddComponent(std::make_shared<iPelmar::Entities::Components::TransformationComponent>());
        auto sprite = std::make_shared<SpriteComponent>();
        declarations[i](*sprite);
        entity->AddComponent(sprite);
        // Stays outside the try block: declaring and initialising must succeed, and the clash may
        // surface only in LoadContent().
        entity->Initialize(scene_);
        try {
            entity->LoadContent();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("twin" + std::to_string(i)), std::string::npos) << m;
            // The clashing name depends on the declaration: 0 shares "a" between the sheets, 1
            // repeats "c", 2 repeats "zeta". The quotes keep a stray letter elsewhere in the
            // message from matching.
            EXPECT_NE(m.find(i == 2 ? "'zeta'" : i == 1 ? "'c'" : "'a'"), std::string::npos) << m;
        }
    }
}

TEST_F(SpriteComponentTest, DrawsInThePremultipliedTintAndAddsTheHighlight) {
    sprite_->AddImageName("/Sheets/more", "d");
    // No sheet has this frame, yet loading must succeed. "d" sorts before "missing", so "d" is the
    // picture drawn first.
    sprite_->AddImageName("/Sheets/more", "missing");
    Start();
    Frame(16);
    struct Case {
        Color tint;
        bool highlighted;
        Color expected;  // over black
    };
    // Both half-transparent reds end at 128. Multiplying by alpha would bring the second down to
    // about 64, so the expected values fit channels limited to the alpha: min(255, 128) and
    // min(128, 128).
    const Case cases[] = {
        {Color(255, 255, 255, 255), false, Color(255, 255, 255, 255)},
        // Transparent white is invisible instead of adding its picture.
        {Color(255, 255, 255, 0), false, Color(0, 0, 0, 255)},
        {Color(255, 0, 0, 128), false, Color(128, 0, 0, 255)},
        {Color(128, 0, 0, 128), false, Color(128, 0, 0, 255)},
        // The highlight is drawn as it is: its alpha of 0 adds light.
        {Color(255, 0, 0, 255), true, Color(255, 0, 255, 255)},
    };
    // Set once before the loop, so the rows with false also show that the colour has no effect
    // until the entity is highlighted.
    entity_->SetHighlightColour(Color(0, 0, 255, 0));
    for (const Case& c : cases) {
        entity_->SetTint(c.tint);
        entity_->SetIsHighlighted(c.highlighted);
        // Row 10 lies within the 16 rows of the white page, although the frame of "d" is declared
        // 20 high.
        Color got = DrawAndRead(10, 10);
        EXPECT_EQ(got, c.expected) << int(c.tint.R) << "," << int(c.tint.A) << " -> " << int(got.R) << ","
                                   << int(got.G) << "," << int(got.B);
    }
    // The tint itself is kept as it was set.
    EXPECT_EQ(entity_->Tint(), Color(255, 0, 0, 255));

    // A listed frame the sheet lacks is a picture without texture: nothing is drawn.
    entity_->SetIsHighlighted(false);
    sprite_->SetImage("missing", false, FlipMode::None);
    EXPECT_EQ(sprite_->Texture(), nullptr);
    EXPECT_EQ(DrawAndRead(10, 10), Color(0, 0, 0, 255));
}

// The component is loaded on its own, without an entity: Load() only records what to fetch later.
TEST_F(SpriteComponentTest, ReadsPicturesFromItsElement) {
    auto doc = iPelmar::XmlDocument::Parse(
        R"(<component name="Sprite" enabled="false">
             <sprite storageFormat="pack" spriteImageId="a">Sheets\letters.xml</sprite>
             <sprite storageFormat="pack" spriteImageId="c">Sheets\letters.xml</sprite>
             <sprite storageFormat="image">zeta.png</sprite>
             <sprite storageFormat="image"></sprite>
           </component>)",
        "scene.xml");
    SpriteComponent sprite;
    sprite.Load(doc.Root());
    EXPECT_FALSE(sprite.Enabled());
    // The extension goes and a leading slash is added; the image element without text leaves no
    // entry.
    EXPECT_EQ(sprite.ImagePaths(), (std::vector<std::string>{"/zeta"}));
    ASSERT_EQ(sprite.ImageLists().size(), 1u);
    // The backslash becomes a slash and ".xml" is dropped. Two elements naming the same sheet
    // share one entry that collects their frame names in document order.
    EXPECT_EQ(sprite.ImageLists()[0].first, "Sheets/letters");
    EXPECT_EQ(sprite.ImageLists()[0].second, (std::vector<std::string>{"a", "c"}));

    // The first element lacks its storage format, the second is a pack entry that does not say
    // which frame it wants.
    for (const char* bad : {R"(<component name="Sprite"><sprite>a.png</sprite></component>)",
                            R"(<component name="Sprite"><sprite storageFormat="pack">s.xml</sprite></component>)"}) {
        SpriteComponent other;
        EXPECT_THROW(other.Load(iPelmar::XmlDocument::Parse(bad, "scene.xml").Root()), std::runtime_error) << bad;
    }
}

// Neither walk.xml nor a.png exists in the content folder, so loading an entity from its element
// must succeed without them.
TEST_F(SpriteComponentTest, EntityElementsBuildBothPictureComponents) {
    auto doc = iPelmar::XmlDocument::Parse(
        R"(<entity name="e" type="DrawableEntity"><updateOrder>1</updateOrder><drawOrder>2</drawOrder><components>
             <component name="AnimSprite"><spriteSheet>walk.xml</spriteSheet></component>
             <component name="Sprite"><sprite storageFormat="image">a.png</sprite></component>
           </components></entity>)",
        "scene.xml");
    iPelmar::Entities::DrawableEntity entity;
    entity.Load(doc.Root());
    auto sprite = entity.GetComponent<SpriteComponent>(SpriteComponent::Key);
    auto anim = entity.GetComponent<iPelmar::Entities::Components::AnimSpriteComponent>("AnimSprite");
    // These two checks stop the test on null, since the pointers are dereferenced right after.
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(sprite->ImagePaths(), (std::vector<std::string>{"/a"}));
    ASSERT_EQ(anim->Sources().size(), 1u);
    EXPECT_EQ(entity.DrawableComponents().size(), 2u);
}

TEST_F(SpriteComponentTest, InitializeWithoutTransformationNamesTheEntity) {
    auto bare = std::make_shared<iPelmar::Entities::DrawableEntity>("bare", 1, 1);
    auto sprite = std::make_shared<SpriteComponent>();
    bare->AddComponent(sprite);
    try {
        // Called on the component directly, so the error is known to come from the sprite itself
        // and not from another step of the entity's initialisation.
        sprite->Initialize(scene_);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("bare"), std::string::npos) << e.what();
    }
}

}  // namespace
