// Scene documents: the reader, then a document that reads is initialised, given its content,
// activated and run for a few frames, as a scene-changing action would.
#include <exception>
#include <memory>
#include <string>

#include "framework/game.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "scenes/scene.h"
#include "screens/screen_manager.h"
#include "util/xml_document.h"

namespace iPelmar::Fuzz {

int SceneDocument(const std::uint8_t* data, std::size_t size) {
    const SceneEnvironment env = PrepareSceneEnvironment();
    std::shared_ptr<Scenes::Scene> scene;
    try {
        XmlDocument doc = XmlDocument::Parse(AsText(data, size), "fuzz.xml");
        scene = std::make_shared<Scenes::Scene>(env.Manager);
        scene->LoadFromXml(doc.Root(), "fuzz.xml");
    } catch (const std::exception&) {
        return 0;
    }
    try {
        env.Manager->AddScreen(scene);
        for (int frame = 0; frame < 4; ++frame) env.Game->Tick();
    } catch (const std::exception&) {
    }
    ClearScreens(*env.Manager);
    return 0;
}

}  // namespace iPelmar::Fuzz
