/*
 * Switches the running game to another scene, either inside one call or spread over frames. Both
 * routes fetch the compiled scene, let Begin create an empty Scene and a TemplateBuilder for it,
 * build the objects inside construction scopes and finish in Activate. Asynchronous jobs wait in a
 * queue that belongs to the runtime, and a frame-end hook advances only the job at its front.
 */
#include "engine/assets/SceneManager.h"

#include <algorithm>
#include <deque>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Kept at 1 or more by the setter, so each step of a load makes progress. Step reads it anew each
// time, so a change also affects a load under way.
int g_objectsPerFrame = 64;

struct Job {
    std::string path;
    std::shared_ptr<Template> source;
    std::shared_ptr<AsyncOperation> op;
    Scene* scene = nullptr;
    std::unique_ptr<TemplateBuilder> builder;
};

std::shared_ptr<Template> LoadSceneFile(const std::string& path) {
    auto t = Assets::Load<Template>(path);
    if (t && !t->isScene()) {
        Log::Error("\"", path, "\" is a template, not a scene");
        return nullptr;
    }
    return t;
}

// The scene is named after the last part of the path: "Scenes/Game" gives "Game".
void Begin(Job& job, bool hold) {
    Runtime& rt = Runtime::Current();
    job.scene = rt.CreateScene(std::filesystem::path(job.path).filename().string());
    job.builder = std::make_unique<TemplateBuilder>(job.source, nullptr, job.scene, hold);
}

// The new scene takes over: old scenes go (with their callbacks), then the new one wakes up.
void Activate(Job& job) {
    Runtime& rt = Runtime::Current();
    rt.SetActiveScene(job.scene);
    // Collected first, so that nothing is unloaded while rt.scenes() is being iterated.
    std::vector<Scene*> old;
    for (auto& s : rt.scenes())
        if (s.get() != job.scene && !s->persistent()) old.push_back(s.get());
    for (Scene* s : old)
        rt.UnloadScene(s);
    const auto& roots = job.builder->roots();
    // One outer scope plus one for each root: with three roots four are open, and the scope count
    // reaches zero only at the last EndConstruction, after Bind has set the references.
    rt.BeginConstruction();
    job.builder->Bind();
    for (size_t i = 0; i < roots.size(); ++i)
        rt.BeginConstruction();
    for (GameObject* root : roots)
        rt.EndConstruction(root);
    rt.EndConstruction(nullptr);
    if (job.op) job.op->Finish();
}

struct SceneLoads : RuntimeService {
    std::deque<Job> queue;
    int hook = 0;

    SceneLoads() {
        hook = Runtime::Current().AddHook(Phase::FrameEnd, [this] { Step(); });
    }
    ~SceneLoads() override {
        if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook);
    }

    // With 130 objects at 64 a frame, three steps build 64, 128 and 130, and the fourth activates.
    void Step() {
        if (queue.empty()) return;
        Job& job = queue.front();
        Runtime& rt = Runtime::Current();
        if (!job.builder) Begin(job, true);
        if (!job.builder->done()) {
            rt.BeginConstruction();
            job.builder->Build(std::max(1, g_objectsPerFrame));
            rt.EndConstruction(nullptr);
            int total = std::max(1, job.builder->total());
            job.op->SetProgress(0.9f * static_cast<float>(job.builder->built()) / static_cast<float>(total));
            return;
        }
        // Taken off the queue before Activate, whose callbacks may queue further loads.
        Job done = std::move(job);
        queue.pop_front();
        Activate(done);
    }
};
}  // namespace

bool SceneManager::LoadScene(const std::string& path) {
    Job job;
    job.path = path;
    job.source = LoadSceneFile(path);
    if (!job.source) return false;
    Runtime& rt = Runtime::Current();
    // Nothing needs holding, since no frame passes before Activate.
    Begin(job, false);
    rt.BeginConstruction();
    job.builder->Build(job.builder->total());
    rt.EndConstruction(nullptr);
    Activate(job);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
    auto op = std::make_shared<AsyncOperation>();
    Job job;
    job.path = path;
    job.source = LoadSceneFile(path);
    if (!job.source) return op;
    job.op = op;
    Runtime::Current().Service<SceneLoads>().queue.push_back(std::move(job));
    return op;
}

void SceneManager::SetObjectsPerFrame(int count) {
    g_objectsPerFrame = std::max(1, count);
}
int SceneManager::objectsPerFrame() {
    return g_objectsPerFrame;
}

}  // namespace engine
