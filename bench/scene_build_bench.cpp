// Building a scene from its document: reading it, then what the screen manager does when the
// scene is added (initialising every entity, loading its content, binding the triggers), without
// the pause after each entity's content. Every entity is drawable and touchable, shares its
// update and draw order with many others, and every fourth hangs below an earlier one.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_app.h"
#include "bench_report.h"
#include "scenes/scene.h"
#include "screens/screen_manager.h"

namespace bench {

namespace {

std::string Document(const std::string& name, int entities) {
    std::string text = "<scene name=\"" + name +
                       "\" comment=\"\" width=\"1024\" height=\"768\"><properties><property name=\"isPopup\" value=\"false\"/>"
                       "</properties><entities>\n";
    for (int i = 0; i < entities; ++i) {
        const std::string parent = i % 4 == 3 ? " parent=\"e" + std::to_string(i / 4) + "\"" : "";
        text += "<entity type=\"DrawableEntity\" name=\"e" + std::to_string(i) + "\"" + parent + "><updateOrder>" +
                std::to_string(i % 7) + "</updateOrder><drawOrder>" + std::to_string(i % 5) +
                "</drawOrder><components><component name=\"Transformation\"><position>" +
                std::to_string(i * 37 % 1000) + " " + std::to_string(i * 53 % 700) +
                "</position><rotation>0</rotation><scale>1</scale></component><component name=\"Sprite\"><sprite "
                "storageFormat=\"image\">p3.png</sprite></component><component name=\"Interactive\"/>"
                "</components></entity>\n";
    }
    return text + "</entities><triggerSet/><variables/><states/></scene>\n";
}

void Build(benchmark::State& state) {
    const int entities = static_cast<int>(state.range(0));
    const std::string name = "build" + std::to_string(entities);
    BenchApp& app = App();
    app.WriteScene(name, Document(name, entities));
    iPelmar::Screens::ScreenManager& manager = *app.game->GetScreenManager();
    for (auto _ : state) {
        auto scene = iPelmar::Scenes::Scene::Load(name, &manager);
        manager.AddScreen(scene);
        state.PauseTiming();
        manager.RemoveScreen(*scene);
        scene.reset();
        state.ResumeTiming();
    }
    WorkPerRun()["SceneBuild/" + std::to_string(entities)].entities = entities;
}

}  // namespace

void RegisterSceneBuildBenchmarks() {
    benchmark::RegisterBenchmark("SceneBuild", Build)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
