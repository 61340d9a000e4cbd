/*
 * Checks the settings store by writing small XML documents to a temporary directory, loading them
 * and reading values back by key. GlobalSettings is used through static calls, so its contents
 * outlast a test unless Reset is called, and a Load must come before the reads. Besides good
 * values, the tests fix which exception each failure raises and that its message names the key or
 * document concerned.
 */
#include "app/global_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "app/string_key_comparer.h"

namespace iPelmar {
namespace {

namespace fs = std::filesystem;

class GlobalSettingsTest : public ::testing::Test {
protected:
    // The random suffix keeps test processes running side by side out of each other's files. Reset
    // drops whatever an earlier test loaded.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("settings-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        GlobalSettings::Reset();
    }
    void TearDown() override {
        GlobalSettings::Reset();
        fs::remove_all(dir_);
    }
    std::string Write(const std::string& text, const std::string& name = "config.xml") {
        fs::path p = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to a reader. Writing the same name again replaces the old
        // text.
        std::ofstream(p) << text;
        return p.string();
    }
    // The document is written as config.xml, the name the error tests look for in messages.
    void LoadText(const std::string& text) { GlobalSettings::Load(Write(text)); }

    fs::path dir_;
};

TEST_F(GlobalSettingsTest, EveryLeafAtAnyDepthIsAKeyByNameOnly) {
    LoadText(R"(<?xml version="1.0"?>
<config version="2">
  <screenWidth>768</screenWidth>
  <display><screenHeight>1024</screenHeight>
    <deeper><deepest a="1"><contentDirectory>Content</contentDirectory></deepest></deeper>
  </display>
  <emptyOne/>
  <spaced>  Scenes\Main  </spaced>
  <Mixed>upper</Mixed><mixed>lower</mixed>
  <cdata><![CDATA[a<b]]></cdata>
</config>)");
    struct Case {
        const char* key;
        const char* value;
    };
    // contentDirectory sits three elements below the root yet is read without a path. Text keeps
    // its outer spaces, an empty element gives an empty string, and Mixed and mixed are two
    // separate keys.
    const Case cases[] = {
        {"screenWidth", "768"},        {"screenHeight", "1024"}, {"contentDirectory", "Content"},
        {"emptyOne", ""},              {"spaced", "  Scenes\\Main  "},
        {"Mixed", "upper"},            {"mixed", "lower"},       {"cdata", "a<b"},
    };
    for (const Case& c : cases) EXPECT_EQ(GlobalSettings::GetString(c.key), c.value) << c.key;
    // Non-leaf elements carry no keys.
    for (const char* key : {"config", "display", "deeper", "deepest", "MIXED"})
        EXPECT_THROW(GlobalSettings::GetString(key), std::out_of_range) << key;
}

TEST_F(GlobalSettingsTest, RootWithOnlyTextIsOneKey) {
    // The root follows the same rule as other elements: with no child elements it is itself a
    // leaf.
    LoadText("<onlyRoot>42</onlyRoot>");
    EXPECT_EQ(GlobalSettings::GetInt("onlyRoot"), 42);
}

TEST_F(GlobalSettingsTest, TypedReads) {
    LoadText(R"(<c><i>-17</i><iSpace> 12 </iSpace><f>1.5</f><fExp>2.5e1</fExp><bUpper> TRUE </bUpper>
<bLower>false</bLower><max>2147483647</max><empty/></c>)");
    EXPECT_EQ(GlobalSettings::GetInt("i"), -17);
    // Number and bool reads ignore spaces around the value, unlike GetString, and the bool words
    // match in either case.
    EXPECT_EQ(GlobalSettings::GetInt("iSpace"), 12);
    // The largest 32-bit value still reads; the next test goes one higher and expects an overflow.
    EXPECT_EQ(GlobalSettings::GetInt("max"), 2147483647);
    EXPECT_FLOAT_EQ(GlobalSettings::GetFloat("f"), 1.5f);
    EXPECT_FLOAT_EQ(GlobalSettings::GetFloat("fExp"), 25.0f);
    EXPECT_TRUE(GlobalSettings::GetBool("bUpper"));
    EXPECT_FALSE(GlobalSettings::GetBool("bLower"));
    EXPECT_EQ(GlobalSettings::GetString("empty"), "");
    // Nothing is cached: the same key reads as text and as a number.
    EXPECT_EQ(GlobalSettings::GetString("i"), "-17");
}

TEST_F(GlobalSettingsTest, TypedReadFailuresNameTheKey) {
    LoadText(R"(<c><empty/><one>1</one><comma>1,5</comma><big>2147483648</big><word>yes</word>
<frac>1.5</frac></c>)");
    enum Kind { Int, Float, Bool };
    struct Case {
        const char* key;
        Kind kind;
        // True where the text is a proper number too large for the type, which raises
        // out_of_range. Text of the wrong form raises invalid_argument.
        bool overflow;
    };
    // The whole text must parse: "1,5" as a float and "1.5" as an int are refused instead of being
    // cut to 1. A bool takes neither 1 nor yes, and an empty element, fine as a string, is no
    // number.
    const Case cases[] = {
        {"empty", Int, false}, {"one", Bool, false},  {"comma", Float, false},
        {"big", Int, true},    {"word", Bool, false}, {"frac", Int, false},
    };
    // Each error names the key and the document to mend.
    for (const Case& c : cases) {
        // One of the three reads runs for each case, and the failure line is reached only if that
        // read did not throw.
        try {
            if (c.kind == Int) GlobalSettings::GetInt(c.key);
            if (c.kind == Float) GlobalSettings::GetFloat(c.key);
            if (c.kind == Bool) GlobalSettings::GetBool(c.key);
            ADD_FAILURE() << c.key << " parsed";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(c.overflow) << c.key << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("config.xml"), std::string::npos) << e.what();
        } catch (const std::invalid_argument& e) {
            EXPECT_FALSE(c.overflow) << c.key << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("config.xml"), std::string::npos) << e.what();
        }
    }
    // An absent key raises out_of_range, the same type as an overflow, so callers cannot tell the
    // two apart by type. The message names the document, so the store has to remember it after
    // loading.
    try {
        GlobalSettings::GetString("absentKey");
        ADD_FAILURE() << "absent key read";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("absentKey"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("config.xml"), std::string::npos) << "names the document to mend";
    }
}

// Reads of values that must lie in a range: the bounds are inside it, anything else names the
// key and the document.
TEST_F(GlobalSettingsTest, RangedReads) {
    LoadText(R"(<c><one>1</one><top>16384</top><zero>0</zero><over>16385</over><half>0.5</half>
<nothing>0</nothing><below>-2</below><nan>nan</nan><inf>inf</inf></c>)");
    EXPECT_EQ(GlobalSettings::GetInt("one", 1, 16384), 1);
    EXPECT_EQ(GlobalSettings::GetInt("top", 1, 16384), 16384);
    EXPECT_EQ(GlobalSettings::GetPositiveFloat("half"), 0.5f);
    // Zero is refused as a positive float. NaN needs care because every ordering test on it is
    // false, so a check for value <= 0 alone would let it through; infinity is above zero but
    // refused too.
    const struct {
        const char* key;
        bool isInt;
    } refused[] = {
        {"zero", true}, {"over", true}, {"nothing", false}, {"below", false}, {"nan", false}, {"inf", false},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.key);
        try {
            if (r.isInt) GlobalSettings::GetInt(r.key, 1, 16384);
            else GlobalSettings::GetPositiveFloat(r.key);
            ADD_FAILURE() << "accepted";
        } catch (const std::out_of_range& e) {
            // The key is looked for in its quotes, so that a short one such as over cannot match
            // by chance inside another word.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + r.key + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("config.xml"), std::string::npos) << e.what();
        }
    }
}

TEST_F(GlobalSettingsTest, FailedLoadLeavesTheStoreAsItWas) {
    LoadText("<c><keep>yes</keep></c>");
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        const char* expectInMessage;
    };
    // Both bad documents set keep to no before their error, so a load that stored values as it
    // went would be caught below. The second shows that a leaf name may occur once in a document,
    // even at different depths.
    const Case cases[] = {
        {"malformed", "<c><keep>no</keep><open></c>", "bad.xml"},
        {"duplicate leaf", "<c><keep>no</keep><x><keep>again</keep></x></c>", "keep"},
        {"missing file", "", "missing.xml"},
    };
    for (const Case& c : cases) {
        // bad.xml differs from the config.xml loaded first, so the message must name the document
        // that failed. missing.xml is never written.
        std::string path = c.text.empty() ? (dir_ / "missing.xml").string() : Write(c.text, "bad.xml");
        try {
            GlobalSettings::Load(path);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expectInMessage), std::string::npos) << c.what << ": " << e.what();
        }
        // Checked after each failure, so every case starts from the store the first load filled.
        EXPECT_EQ(GlobalSettings::GetString("keep"), "yes") << c.what;
    }
}

TEST_F(GlobalSettingsTest, DeepNestingDoesNotExhaustTheStack) {
    std::string text;
    // Recursion per element would go 5000 calls deep here. The repeated n elements do not count as
    // duplicates, since each has a child and so is no leaf.
    const int depth = 5000;
    for (int i = 0; i < depth; ++i) text += "<n>";
    text += "<leaf>v</leaf>";
    for (int i = 0; i < depth; ++i) text += "</n>";
    LoadText(text);
    EXPECT_EQ(GlobalSettings::GetString("leaf"), "v");
    EXPECT_THROW(GlobalSettings::GetString("n"), std::out_of_range);
}

TEST(StringKeyComparerTest, OrdinalAndCaseSensitive) {
    // One object does two jobs: called with two strings it compares them, with one it hashes it.
    // Case and trailing spaces count, and the hash must agree with that of std::string_view.
    StringKeyComparer cmp;
    EXPECT_TRUE(cmp("screenWidth", "screenWidth"));
    EXPECT_FALSE(cmp("screenWidth", "screenwidth"));
    EXPECT_FALSE(cmp("a", "a "));
    EXPECT_EQ(cmp(std::string_view("key")), std::hash<std::string_view>{}("key"));
}

}  // namespace
}  // namespace iPelmar
