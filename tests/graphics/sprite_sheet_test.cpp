/*
 * Builds small sprite atlas documents as text, parses them into sprite sheets and checks the
 * frames, pages, lookups and error messages that result. Most tests go through Atlas, Sprite and
 * Read, which construct a sheet straight from parsed XML and need no image files. The last test
 * instead writes real files to a content folder and uses SpriteSheet::Open, which also loads the
 * page textures. Error tests look for fragments of the message, so that a broken document can be
 * traced to its file and element.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/sprite_sheet.h"
#include "support/sprite_sheet_files.h"
#include "util/xml_document.h"

using framework::Rectangle;
using framework::Vector2;
using iPelmar::XmlDocument;
using iPelmar::Graphics::FrameNameComparer;
using iPelmar::Graphics::SpriteSheet;

namespace {

// Both arguments are pasted in as raw XML, which lets tests pass nested or broken elements. The
// default page has id 1, the pageIndex that Sprite writes.
std::string Atlas(const std::string& sprites, const std::string& textures = R"(<texture source="page.png" id="1"/>)") {
    return R"(<spriteAtlas name="hero"><textures>)" + textures + "</textures><sprites>" + sprites +
           "</sprites></spriteAtlas>";
}

// The name given to Parse is the one that error messages must mention. The path is separate: its
// folder part becomes the folder of the page asset names.
SpriteSheet Read(const std::string& text, bool sort = false, const std::string& path = "Graphics/hero") {
    return SpriteSheet(path, XmlDocument::Parse(text, "hero.xml"), sort);
}

std::vector<std::string> Names(const SpriteSheet& sheet) {
    std::vector<std::string> names;
    for (const auto& f : sheet.Frames()) names.push_back(f.Name());
    return names;
}

// The extra text lands inside the tag as further attributes. It must not repeat one already
// written here, since XML forbids duplicate attributes.
std::string Sprite(const std::string& id, const std::string& extra = "") {
    return R"(<sprite id=")" + id + R"(" x="1" y="2" width="30" height="40" pageIndex="1" )" + extra + "/>";
}

}  // namespace

TEST(SpriteSheetTest, ReadsFramesWithTheirOptionalPairs) {
    struct Case {
        const char* extra;
        Vector2 size;
        Vector2 offset;
        int priority;
    };
    // Without a source size the frame's own width and height stand in, without an offset it is
    // zero, and the priority defaults to 100. The last two rows together leave out each half of
    // both pairs once.
    const Case cases[] = {
        {"", {30, 40}, {0, 0}, 100},
        {R"(sourceWidth="50" sourceHeight="60" offsetX="-3" offsetY="4" priority="7")", {50, 60}, {-3, 4}, 7},
        // Half a pair counts as absent.
        {R"(sourceWidth="50" offsetY="4")", {30, 40}, {0, 0}, 100},
        {R"(sourceHeight="60" offsetX="-3")", {30, 40}, {0, 0}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        SpriteSheet sheet = Read(Atlas(Sprite("walk", c.extra)));
        ASSERT_EQ(sheet.Frames().size(), 1u);
        const auto& f = sheet.Frames()[0];
        EXPECT_EQ(f.Source(), Rectangle(1, 2, 30, 40));
        EXPECT_EQ(f.SourceSize(), c.size);
        EXPECT_EQ(f.Offset(), c.offset);
        EXPECT_EQ(f.Priority(), c.priority);
        EXPECT_EQ(f.PageIndex(), 1);
        EXPECT_EQ(f.EventFlag(), nullptr);
    }
    // An event attribute gives the frame a flag of that name which starts out false; the frames
    // above have none and answer null.
    SpriteSheet sheet = Read(Atlas(Sprite("wave", R"(event="waved")")));
    ASSERT_NE(sheet.Frames()[0].EventFlag(), nullptr);
    EXPECT_EQ(sheet.Frames()[0].EventFlag()->Name(), "waved");
    EXPECT_FALSE(sheet.Frames()[0].EventFlag()->Value());
    EXPECT_EQ(sheet.Name(), "hero");
}

TEST(SpriteSheetTest, SortsByTheNumberInTheNameOnlyWhenAsked) {
    // Sorting as text would give 02, 1, 10, 2. Compared as numbers, 2 and 02 are equal, so they
    // stay in the order they were written.
    std::string text = Atlas(Sprite("10") + Sprite("2") + Sprite("1") + Sprite("02"));
    EXPECT_EQ(Names(Read(text, false)), (std::vector<std::string>{"10", "2", "1", "02"}));
    // Equal numbers keep their document order.
    EXPECT_EQ(Names(Read(text, true)), (std::vector<std::string>{"1", "2", "02", "10"}));
}

TEST(SpriteSheetTest, SortedSheetWithAWordForAFrameNameNamesSheetAndFrame) {
    try {
        // The sort happens while the sheet is constructed, so the error comes from Read itself. A
        // word cannot be compared by number, and the message has to quote it.
        Read(Atlas(Sprite("1") + Sprite("blink")), true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("hero"), std::string::npos) << m;
        EXPECT_NE(m.find("'blink'"), std::string::npos) << m;
    }
    // Without sorting, no name is read as a number, so words are accepted.
    EXPECT_NO_THROW(Read(Atlas(Sprite("1") + Sprite("blink")), false));
}

TEST(SpriteSheetTest, MalformedDocumentsFailNamingFileAndElement) {
    struct Case {
        std::string text;
        const char* expected;  // part of the message
    };
    // Most rows lack an attribute or a section, or hold text where a whole number belongs. The two
    // sums leave the range of a 32-bit int: 2147483000 + 1000 is 2147484000, above 2147483647, and
    // -2147483000 - 1000 is -2147484000, below -2147483648.
    const Case cases[] = {
        {Atlas(Sprite("walk", R"(priority="high")")), "priority"},
        {Atlas(R"(<sprite id="walk" y="2" width="30" height="40" pageIndex="1"/>)"), "'x'"},
        {Atlas(R"(<sprite x="1" y="2" width="30" height="40" pageIndex="1"/>)"), "'id'"},
        {Atlas(R"(<sprite id="walk" x="1" y="2" width="3.5" height="40" pageIndex="1"/>)"), "width"},
        {Atlas(Sprite("walk", R"(sourceWidth="a" sourceHeight="2")")), "sourceWidth"},
        {Atlas(R"(<sprite id="walk" x="2147483000" y="2" width="1000" height="40" pageIndex="1"/>)"), "x + width"},
        {Atlas(R"(<sprite id="walk" x="0" y="-2147483000" width="30" height="-1000" pageIndex="1"/>)"), "y + height"},
        {Atlas(Sprite("walk"), R"(<texture source="page.png"/>)"), "'id'"},
        {Atlas(Sprite("walk"), R"(<texture id="1"/>)"), "'source'"},
        {R"(<atlas name="hero"><textures/><sprites/></atlas>)", "spriteAtlas"},
        {R"(<spriteAtlas><textures/><sprites/></spriteAtlas>)", "'name'"},
        {R"(<spriteAtlas name="hero"><sprites/></spriteAtlas>)", "textures"},
        {R"(<spriteAtlas name="hero"><textures/></spriteAtlas>)", "sprites"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Any standard exception type will do here; what counts is that the message names both the
        // document and the faulty part.
        try {
            Read(c.text);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("hero.xml"), std::string::npos) << m;
            EXPECT_NE(m.find(c.expected), std::string::npos) << m;
        }
    }
}

TEST(SpriteSheetTest, ReadsNestedElementsAndFindsTheFirstOfDuplicateNames) {
    // The first sprite sits inside a group and the second directly under sprites. Both are kept,
    // in document order, and so are the two pages.
    SpriteSheet sheet = Read(Atlas(R"(<group>)" + Sprite("a") + R"(</group>)" +
                                       R"(<sprite id="a" x="9" y="9" width="5" height="6" pageIndex="1"/>)",
                                   R"(<more><texture source="p1.png" id="1"/></more><texture source="p2.png" id="2"/>)"));
    ASSERT_EQ(sheet.Pages().size(), 2u);
    ASSERT_EQ(sheet.Frames().size(), 2u);
    // The grouped frame comes first in the document, so its rectangle is found rather than the 5
    // by 6 one of its namesake.
    EXPECT_EQ(sheet.GetFrameRectangle("a"), Rectangle(1, 2, 30, 40));
    EXPECT_EQ(sheet.GetFrameSize("a"), Vector2(30, 40));
    // Lookups of a name the sheet lacks answer empty values.
    EXPECT_EQ(sheet.GetFrameRectangle("A"), Rectangle::Empty());
    // A missing name is not an error for any of the three lookups. Names are also case-sensitive,
    // as the lookup of a capital A above shows.
    EXPECT_EQ(sheet.GetFrameSize("zzz"), Vector2::Zero());
    EXPECT_EQ(sheet.GetFrameTexture("zzz"), nullptr);
}

TEST(SpriteSheetTest, PageAssetNamesJoinTheSheetFolderAndTheSourceStem) {
    // The source's own folder and its extension are dropped, whichever separator it uses, and the
    // rest is put in the sheet's folder. The backslash in the sheet path comes out as a forward
    // slash.
    SpriteSheet sheet = Read(Atlas("", R"(<texture source="C:\art\hero page.png" id="3"/>)"
                                       R"(<texture source="../other/p2.png" id="4"/><texture source="plain" id="5"/>)"),
                             false, "Graphics\\Sheets/hero");
    ASSERT_EQ(sheet.Pages().size(), 3u);
    EXPECT_EQ(sheet.Pages()[0].AssetName(), "Graphics/Sheets/hero page");
    EXPECT_EQ(sheet.Pages()[0].Id(), 3);
    EXPECT_EQ(sheet.Pages()[1].AssetName(), "Graphics/Sheets/p2");
    EXPECT_EQ(sheet.Pages()[2].AssetName(), "Graphics/Sheets/plain");
    // A sheet path without a folder leaves the bare stem, with no leading slash.
    EXPECT_EQ(Read(Atlas("", R"(<texture source="p.png" id="1"/>)"), false, "hero").Pages()[0].AssetName(), "p");
}

TEST(SpriteSheetTest, CompressedSheetReadsLikeThePlainOne) {
    // The sprites are written as 2, then 1, and both sheets are read sorted, so the comparison
    // also shows that unpacked frames go through the sort.
    const std::string inner =
        R"(<textures><texture source="page.png" id="1"/></textures><sprites>)" + Sprite("2", R"(offsetX="1" offsetY="2")") +
        Sprite("1", R"(event="e")") + "</sprites>";
    SpriteSheet plain = Read(R"(<spriteAtlas name="hero">)" + inner + "</spriteAtlas>", true);
    // Plain sections beside the fragment are replaced by it.
    SpriteSheet packed = Read(R"(<spriteAtlas name="hero"><sprites/><compressed>)" +
                                  testing_support::CompressFragment(inner) + "</compressed></spriteAtlas>",
                              true);
    EXPECT_EQ(Names(packed), Names(plain));
    ASSERT_EQ(packed.Pages().size(), 1u);
    EXPECT_EQ(packed.Pages()[0].AssetName(), plain.Pages()[0].AssetName());
    for (std::size_t i = 0; i < plain.Frames().size(); ++i) {
        EXPECT_EQ(packed.Frames()[i].Source(), plain.Frames()[i].Source());
        EXPECT_EQ(packed.Frames()[i].Offset(), plain.Frames()[i].Offset());
        EXPECT_EQ(packed.Frames()[i].EventFlag() != nullptr, plain.Frames()[i].EventFlag() != nullptr);
    }
    // A damaged fragment fails naming the document.
    for (const std::string& bad : {std::string("not*base64"), std::string("QUJD"), std::string("QUJDRA="),
                                   testing_support::CompressFragment("<textures><texture"),
                                   testing_support::CompressFragment(inner).substr(0, 16)}) {
        SCOPED_TRACE(bad);
        try {
            // The damage can lie in the encoding, in a stream cut short or in the XML inside an
            // intact stream. In each case the error must still carry the name of the outer
            // document.
            Read(R"(<spriteAtlas name="hero"><compressed>)" + bad + "</compressed></spriteAtlas>");
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("hero.xml"), std::string::npos) << e.what();
        }
    }
}

// Null ranks after a frame. Zero means two nulls or the very same object; two distinct frames with
// equal numbers answer 1 whichever comes first, so a 1 does not by itself prove that the first
// number is larger.
TEST(SpriteSheetTest, FrameNameComparerAnswersAsDocumented) {
    SpriteSheet sheet = Read(Atlas(Sprite("10") + Sprite("2") + Sprite("2")));
    const auto& c = FrameNameComparer::Instance();
    const auto* ten = &sheet.Frames()[0];
    const auto* two = &sheet.Frames()[1];
    const auto* otherTwo = &sheet.Frames()[2];
    EXPECT_EQ(c.Compare(nullptr, nullptr), 0);
    EXPECT_EQ(c.Compare(nullptr, two), 1);
    EXPECT_EQ(c.Compare(two, nullptr), -1);
    EXPECT_EQ(c.Compare(two, two), 0);
    EXPECT_EQ(c.Compare(two, ten), -1);
    EXPECT_EQ(c.Compare(ten, two), 1);
    EXPECT_EQ(c.Compare(two, otherTwo), 1);
    EXPECT_EQ(c.Compare(otherTwo, two), 1);
}

TEST(SpriteSheetTest, OpensByKeyBelowTheGraphicsFolderAndLoadsItsPages) {
    testing_support::ContentFolder folder;
    // The page image lies beside the sheet file, because page names are resolved in the sheet's
    // folder. The second sprite refers to page 9, which the sheet does not have.
    folder.WriteFile("Graphics/Sheets/hero.xml",
                     Atlas(Sprite("onPage") + R"(<sprite id="lost" x="0" y="0" width="1" height="1" pageIndex="9"/>)",
                           R"(<texture source="heroPage.png" id="1"/>)"));
    folder.WritePng("Graphics/Sheets/heroPage.png", 4, 2, framework::Color(255, 0, 0, 255));

    // The stored key form: a leading separator and backslashes.
    auto sheet = SpriteSheet::Open(folder.Content(), "Graphics", "\\Sheets\\hero", false);
    ASSERT_NE(sheet, nullptr);
    // Read leaves out this step: Open has loaded the page, and the width of 4 shows it is the
    // image written above.
    ASSERT_NE(sheet->Pages()[0].Texture(), nullptr);
    EXPECT_EQ(sheet->Pages()[0].Texture()->Width(), 4);
    EXPECT_EQ(sheet->GetFrameTexture("onPage"), sheet->Pages()[0].Texture());
    // A page index that names no page gives no texture.
    EXPECT_EQ(sheet->GetFrameTexture("lost"), nullptr);
    // A frame rectangle larger than its page cannot be read back past the page's pixels.
    std::vector<framework::Color> pixels(30 * 40);
    // The buffer holds all 1200 pixels of the 30 by 40 rectangle, so it is not too small; the
    // throw comes from the rectangle overrunning the 4 by 2 page.
    EXPECT_ANY_THROW(sheet->GetFrameTexture("onPage")->GetData(0, sheet->GetFrameRectangle("onPage"), pixels));

    EXPECT_ANY_THROW(SpriteSheet::Open(folder.Content(), "Graphics", "/Sheets/missing", false));
    // A key may not climb out of the graphics folder with a parent step.
    EXPECT_ANY_THROW(SpriteSheet::Open(folder.Content(), "Graphics", "/../hero", false));
    folder.WriteFile("Graphics/nopage.xml", Atlas(Sprite("a"), R"(<texture source="absent.png" id="1"/>)"));
    // A page whose image is absent makes the whole open fail, rather than leaving a page with a
    // null texture.
    EXPECT_ANY_THROW(SpriteSheet::Open(folder.Content(), "Graphics", "/nopage", false));
}
