#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/transformation_component.h"
#include "entities/component_registry.h"
#include "entities/drawable_entity.h"
#include "entities/entity.h"
#include "util/xml_document.h"

namespace iPelmar::Entities {
namespace {

// Stand-ins for kinds built elsewhere; they record the `note` attribute they were read with.
class StandIn : public EntityComponent {
public:
    explicit StandIn(std::string key) : EntityComponent(std::move(key), 3) {}
    void Load(pugi::xml_node element) override {
        // The base Load still has to run after this, since it reads the common attributes such as
        // `enabled`.
        note = element.attribute("note").value();
        EntityComponent::Load(element);
    }
    // The copy gets the key alone; the note is not carried over.
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<StandIn>(Name()); }
    std::string note;
};

class DrawnStandIn : public DrawableEntityComponent {
public:
    // After the key come the update order, 3, and the draw priority, 1.
    explicit DrawnStandIn(std::string key) : DrawableEntityComponent(std::move(key), 3, 1) {}
    void Load(pugi::xml_node element) override {
        note = element.attribute("note").value();
        EntityComponent::Load(element);
    }
    std::shared_ptr<IXmlStorable> Clone() const override { return std::make_shared<DrawnStandIn>(Name()); }
    std::string note;
};

// Puts stand-ins in place of the registered kinds for the test's duration.
class EntityReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is copied into a std::string inside the lambda, so the factory owns the text it
        // needs for as long as the registry keeps it.
        for (const char* key : {"Sound", "Interactive"}) Stand(key, [k = std::string(key)] { return std::make_shared<StandIn>(k); });
        for (const char* key : {"Sprite", "Highlight"}) Stand(key, [k = std::string(key)] { return std::make_shared<DrawnStandIn>(k); });
    }
    void TearDown() override {
        // Bound by reference so that each saved factory can be moved out of the map and back into
        // the registry.
        for (auto& [key, factory] : saved_) ComponentRegistry::Replace(key, std::move(factory));
    }
    void Stand(const std::string& key, ComponentRegistry::Factory factory) {
        // Replace returns the factory that was there before. emplace leaves an existing entry
        // alone, so if a test stands in for the same key twice, the original is still the one
        // restored.
        saved_.emplace(key, ComponentRegistry::Replace(key, std::move(factory)));
    }
    // The second argument is the file name the document goes by.
    static XmlDocument Doc(const std::string& text) { return XmlDocument::Parse(text, "test.xml"); }

private:
    std::map<std::string, ComponentRegistry::Factory> saved_;
};

std::vector<std::string> Keys(const Entity& e) {
    std::vector<std::string> keys;
    for (const auto& c : e.Components()) keys.push_back(c->Name());
    return keys;
}

TEST_F(EntityReader, AnyKindsComeBeforeDrawableKindsAndUnknownKeysAreSkipped) {
    // The input mixes several rules. "FALSE " must be read as false in spite of its case and the
    // trailing blank, and "sound" is not "Sound", so it is skipped like "Nonsense".
    auto doc = Doc(R"(<entity name="hero" enabled="FALSE " color="80102030" visible="false">
        <updateOrder> 7 </updateOrder><drawOrder>4</drawOrder>
        <components>
          <c name="Sprite" note="s"/>
          <c name="Sound" note="a" enabled="false"/>
          <c name="Nonsense"/>
          <c name="sound"/>
          <c name="Highlight" note="h"/>
          <c name="Transformation"><position>1 2</position><rotation>0</rotation><scale>1</scale></c>
          <c name="Interactive" note="i"/>
        </components></entity>)");
    DrawableEntity e;
    e.Load(doc.Root());
    // Drawable kinds go to the back even though Sprite stands first in the document; within each
    // of the two groups the document's order is kept.
    EXPECT_EQ(Keys(e), (std::vector<std::string>{"Sound", "Transformation", "Interactive", "Sprite", "Highlight"}));
    EXPECT_EQ(e.Name(), "hero");
    EXPECT_EQ(e.UpdateOrder(), 7);
    EXPECT_EQ(e.DrawOrder(), 4);
    EXPECT_FALSE(e.Enabled());
    // The pending flag must be false too, or the next update would switch the entity on again.
    EXPECT_FALSE(e.PendingEnabled());
    EXPECT_FALSE(e.Visible());
    // The text is alpha first: 80 10 20 30 in hex gives alpha 128, red 16, green 32, blue 48,
    // while the constructor takes alpha last.
    EXPECT_EQ(e.Tint(), framework::Color(16, 32, 48, 128));
    EXPECT_EQ(e.DrawableComponents().size(), 2u);
    EXPECT_FALSE(e.GetComponent("Sound")->Enabled());
    EXPECT_EQ(e.GetComponent<StandIn>("Interactive")->note, "i");
    EXPECT_EQ(e.GetComponent<DrawnStandIn>("Sprite")->note, "s");
    EXPECT_EQ(e.GetComponent("Sprite")->Owner(), &e);
}

TEST_F(EntityReader, PlainEntityIgnoresDrawableKindsAndDefaultsApply) {
    auto doc = Doc(R"(<e name="plain"><updateOrder>1</updateOrder>
        <components><c name="Sprite"/><c name="Sound"/></components></e>)");
    auto e = std::make_shared<Entity>("", 0);
    e->Load(doc.Root());
    // Sprite is a known key here, yet reading it into a plain entity drops it without an error.
    EXPECT_EQ(Keys(*e), (std::vector<std::string>{"Sound"}));
    EXPECT_TRUE(e->Enabled());

    auto drawn = Doc(R"(<e name="d"><updateOrder>1</updateOrder><drawOrder>0</drawOrder><components/></e>)");
    DrawableEntity d;
    // A tint other than white is set first, so that the check below proves that Load resets it
    // when there is no color attribute.
    d.SetTint(framework::Color::Black());
    d.Load(drawn.Root());
    EXPECT_EQ(d.Tint(), framework::Color::White());
    EXPECT_TRUE(d.Visible());
}

TEST_F(EntityReader, MalformedElementsFailWithTheEntityNamed) {
    // `drawable` picks the entity type that reads the text, as draw order, colour and visibility
    // are only tested on a drawable entity; `mention` must appear in the error.
    struct Case {
        const char* what;
        const char* xml;
        bool drawable;
        const char* mention;
    };
    // Each row breaks one thing and is otherwise complete. The entity names differ from row to
    // row, so a match on x4 or x7 shows that the message speaks of this entity. The first row has
    // no name to report, so its message must hold the missing attribute's name instead.
    const Case cases[] = {
        {"no name", "<e><updateOrder>1</updateOrder><components/></e>", false, "name"},
        {"no update order", "<e name='x1'><components/></e>", false, "updateOrder"},
        {"no components", "<e name='x2'><updateOrder>1</updateOrder></e>", false, "components"},
        {"no draw order", "<e name='x3'><updateOrder>1</updateOrder><components/></e>", true, "drawOrder"},
        {"bad update order", "<e name='x4'><updateOrder>1.5</updateOrder><components/></e>", false, "x4"},
        {"bad enabled", "<e name='x5' enabled='1'><updateOrder>1</updateOrder><components/></e>", false, "x5"},
        {"bad colour", "<e name='x6' color='#FFFFFFFF'><updateOrder>1</updateOrder><drawOrder>0</drawOrder><components/></e>",
         true, "x6"},
        {"bad visible", "<e name='x7' visible='yes'><updateOrder>1</updateOrder><drawOrder>0</drawOrder><components/></e>",
         true, "x7"},
        {"component without name", "<e name='x8'><updateOrder>1</updateOrder><components><c/></components></e>", false,
         "x8"},
        {"duplicate component",
         "<e name='x9'><updateOrder>1</updateOrder><components><c name='Sound'/><c name='Sound'/></components></e>",
         false, "Sound"},
        {"bad component enabled",
         "<e name='x10'><updateOrder>1</updateOrder><components><c name='Sound' enabled='no'/></components></e>", false,
         "Sound"},
        {"bad transformation",
         "<e name='x11'><updateOrder>1</updateOrder><components><c name='Transformation'><position>1 2</position>"
         "<rotation>0</rotation></c></components></e>",
         false, "scale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Doc(c.xml);
        try {
            if (c.drawable) {
                DrawableEntity e;
                e.Load(doc.Root());
            } else {
                // The temporary shared pointer lives until the end of the statement, long enough
                // for the load.
                std::make_shared<Entity>("", 0)->Load(doc.Root());
            }
            // Reached only if Load returned. ADD_FAILURE records the failure without throwing, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

TEST_F(EntityReader, KnownKeyWithoutABuiltKindIsAnError) {
    // An empty factory makes the key known but not buildable. Unlike an unknown key, which is
    // skipped, this must stop the load.
    Stand("Song", nullptr);
    auto doc = Doc(R"(<e name="tune"><updateOrder>1</updateOrder><components><c name="Song"/></components></e>)");
    try {
        std::make_shared<Entity>("", 0)->Load(doc.Root());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Song"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("tune"), std::string::npos) << e.what();
    }
}

// Uses TEST and not the fixture, so it sees the real factories and nothing restores them on its
// behalf.
TEST(ComponentRegistry, RegisterKeepsTheFirstFactoryAndReplaceRestores) {
    EXPECT_TRUE(ComponentRegistry::IsRegistered("Transformation"));
    // Register returns false for a key that is taken, and the Create below still yields the
    // original kind.
    EXPECT_FALSE(ComponentRegistry::Register("Transformation", [] { return std::make_shared<StandIn>("Transformation"); }));
    EXPECT_NE(std::dynamic_pointer_cast<Components::TransformationComponent>(ComponentRegistry::Create("Transformation")),
              nullptr);
    EXPECT_EQ(ComponentRegistry::Create("NoSuchKind"), nullptr);
    auto old = ComponentRegistry::Replace("Transformation", [] { return std::make_shared<StandIn>("Transformation"); });
    EXPECT_NE(std::dynamic_pointer_cast<StandIn>(ComponentRegistry::Create("Transformation")), nullptr);
    ComponentRegistry::Replace("Transformation", std::move(old));
    EXPECT_NE(std::dynamic_pointer_cast<Components::TransformationComponent>(ComponentRegistry::Create("Transformation")),
              nullptr);
}

}  // namespace
}  // namespace iPelmar::Entities
