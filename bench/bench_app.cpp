/*
 * Runs the game on a temporary folder that is first filled with settings, PNG pictures and a scene
 * document. App() calls MakeApp on first use; MakeApp writes the files, points the content manager
 * at the folder, starts the game and ticks it until the bench scene is active. The document and
 * the pictures agree through the index into Images(): texture 4 is p4.png in both. The files must
 * exist before the game starts, and the game must end before they are deleted.
 */
#include "bench_app.h"

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>

#include "bench_scenes.h"
#include "framework/content_manager.h"
#include "framework/graphics_device.h"
#include "framework/png_image.h"
#include "framework/texture2d.h"
#include "scenes/scene.h"
#include "screens/screen_manager.h"

namespace bench {

using framework::Color;

namespace {

// The bars fill what the 1136 pixel wide picture leaves beside the 1024 pixel wide scene: (1136 -
// 1024) / 2 = 56 on each side.
constexpr int kBarWidth = 56;

void WritePicture(const std::filesystem::path& path, const Image& image) {
    framework::Texture2D texture(nullptr, image.width, image.height);
    std::vector<Color> premultiplied;
    for (Color c : image.straight) premultiplied.push_back(framework::Png::Premultiply(c));
    texture.SetData(premultiplied);
    // Creating Scenes/Graphics here also creates Scenes, which WriteScene relies on because an
    // ofstream makes no folders.
    std::filesystem::create_directories(path.parent_path());
    texture.SaveAsPng(path.string());
}

std::string SceneDocument() {
    std::string entities;
    const Scenario scene = SceneFrame();
    for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
        const Sprite& s = scene.sprites[i];
        const Image& image = Images()[s.texture];
        char color[16];
        // Alpha comes first: the tint (230, 180, 120, 255) becomes FFE6B478.
        std::snprintf(color, sizeof color, "%02X%02X%02X%02X", s.tint.A, s.tint.R, s.tint.G, s.tint.B);
        // A turned sprite's x and y are its centre, so its origin moves to the middle of the
        // picture, 32 32 for a 64 texel square.
        std::string origin = s.rotation != 0 ? "<origin>" + std::to_string(image.width / 2.0f) + " " +
                                                   std::to_string(image.height / 2.0f) + "</origin>"
                                             : "";
        entities += "<entity type=\"DrawableEntity\" name=\"s" + std::to_string(i) + "\" color=\"" + color +
                    "\"><updateOrder>" + std::to_string(i) + "</updateOrder><drawOrder>" + std::to_string(i) +
                    "</drawOrder><components><component name=\"Transformation\"><position>" + std::to_string(s.x) +
                    " " + std::to_string(s.y) + "</position>" + origin + "<rotation>" + std::to_string(s.rotation) +
                    "</rotation><scale>1</scale></component><component name=\"Sprite\"><sprite "
                    "storageFormat=\"image\">p" + std::to_string(s.texture) + ".png</sprite></component>"
                    "</components></entity>\n";
    }
    return "<scene name=\"bench\" comment=\"\" width=\"1024\" height=\"768\"><properties>"
           "<property name=\"isPopup\" value=\"false\"/><property name=\"timeout\" value=\"0\"/>"
           "<property name=\"transitionOnTime\" value=\"0\"/><property name=\"transitionOffTime\" value=\"0\"/>"
           "</properties><entities>\n" + entities + "</entities><triggerSet/><variables/><states/></scene>\n";
}

BenchApp* MakeApp() {
    auto* app = new BenchApp;
    app->folder = std::filesystem::temp_directory_path() / ("ipelmar-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(app->folder);
    std::ofstream(app->folder / "config.xml") << R"(<settings>
  <screenWidth>768</screenWidth>
  <screenHeight>1136</screenHeight>
  <useNativeScreenResolution>false</useNativeScreenResolution>
  <contentDirectory>Content</contentDirectory>
  <scenesRoot>Scenes</scenesRoot>
  <defaultScene>bench</defaultScene>
  <graphicsAssetsFolder>Graphics/</graphicsAssetsFolder>
  <pillarBars>true</pillarBars>
  <keepAspectRatioOnScreen>true</keepAspectRatioOnScreen>
  <aspectRatioRef>1.3333</aspectRatioRef>
  <playMusic>false</playMusic>
  <playSounds>false</playSounds>
</settings>
)";
    // Both gradients stay within a byte: x * 4 ends at 55 * 4 = 220 and y / 3 at 767 / 3 = 255.
    Image bar{kBarWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kBarWidth; ++x) bar.straight.emplace_back(x * 4, y / 3, 90, 255);
    WritePicture(app->folder / "Content" / "Graphics" / "pillarBarTexture.png", bar);
    for (std::size_t i = 0; i < Images().size(); ++i) {
        // Appended piecewise: g++ 12 at -O3 warns falsely on a literal + temporary string here.
        std::string file = "p";
        file += std::to_string(i);
        file += ".png";
        WritePicture(app->folder / "Scenes" / "Graphics" / file, Images()[i]);
    }
    app->WriteScene("bench", SceneDocument());

    framework::ContentManager::SetApplicationFolder(app->folder.string());
    iPelmar::Scenes::Scene::SetEntityLoadPause(std::chrono::milliseconds(0));
    app->game = std::make_unique<BenchGame>();
    app->game->StartUp();
    // The limit of 600 ticks turns a scene that never becomes active into an exception instead of
    // an endless wait.
    for (int frame = 0; frame < 600; ++frame) {
        app->game->Tick();
        auto scene = app->game->GetScreenManager()->FindScreen("bench");
        if (scene && scene->IsReady() && scene->GetScreenState() == iPelmar::Screens::ScreenState::Active) return app;
    }
    throw std::runtime_error("the bench scene did not become active");
}

}  // namespace

// Members are destroyed after this body, so without the explicit reset the game would outlive its
// folder. The error_code overload keeps a failed removal from throwing out of the destructor.
BenchApp::~BenchApp() {
    game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The temporary stream closes at the end of the statement, so the document can be loaded as soon
// as this returns. An existing document of that name is replaced.
void BenchApp::WriteScene(const std::string& name, const std::string& text) const {
    std::ofstream(folder / "Scenes" / (name + ".xml")) << text;
}

// The static owns the app until the process exits. If MakeApp throws, the static stays
// uninitialised and the next call tries again.
BenchApp& App() {
    static std::unique_ptr<BenchApp> app(MakeApp());
    return *app;
}

}  // namespace bench
