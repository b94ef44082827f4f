/*
 * Turns the flat node list of a compiled template into live game objects. Build creates objects in
 * node order and can stop and resume between batches; made_ and parts_ remember what each node
 * became. Bind then runs once over the finished tree, looks up its targets in those two tables and
 * writes them into the reference slots. A separate service in the runtime remembers which template
 * a root came from.
 */
#include "engine/assets/TemplateBuilder.h"

#include <unordered_map>

#include "engine/assets/FieldWalk.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::unique_ptr<Component> CloneProto(Component& proto) {
    std::unique_ptr<Component> copy = proto.CreateDefault();
    if (copy) CopyFields(*copy, proto);
    return copy;
}

struct SourceTemplates : RuntimeService {
    // The weak pointer lets a template be freed while objects made from it live on.
    struct Entry {
        Ref<GameObject> root;
        std::weak_ptr<Template> source;
    };
    std::unordered_map<const GameObject*, Entry> entries;
    size_t pruneAt = 256;

    void Record(GameObject* root, const std::shared_ptr<Template>& source) {
        // Dead roots are swept only when the map reaches the limit, which then becomes twice the
        // survivors: 200 left gives 400, 50 left gives the minimum of 256. This keeps the cost of
        // sweeping low for each record.
        if (entries.size() >= pruneAt) {
            std::erase_if(entries, [](auto& e) { return !e.second.root; });
            pruneAt = std::max<size_t>(256, entries.size() * 2);
        }
        entries[root] = {Ref<GameObject>(root), source};
    }
};
}  // namespace

TemplateBuilder::TemplateBuilder(std::shared_ptr<Template> source, Transform* parent, Scene* scene,
                                 bool holdRoots)
    : source_(std::move(source)),
      parent_(parent),
      hasParent_(parent != nullptr),
      scene_(scene),
      holdRoots_(holdRoots) {
    made_.assign(source_->nodes.size(), nullptr);
    parts_.resize(source_->nodes.size());
}

bool TemplateBuilder::Build(int count) {
    Runtime& rt = Runtime::Current();
    const Template& t = *source_;
    // next_ survives between calls, and a parent has a lower index than its children, so made_
    // already holds the parent here.
    for (int i = 0; i < count && next_ < made_.size(); ++i, ++next_) {
        const Template::Node& node = t.nodes[next_];
        Transform* parentT = nullptr;
        if (node.parent >= 0)
            parentT = made_[static_cast<size_t>(node.parent)]->transform();
        else if (hasParent_)
            parentT = parent_.get();  // a parent destroyed meanwhile leaves the root at the scene root
        GameObject* go;
        if (node.transform.proto) {
            std::unique_ptr<Component> tr = CloneProto(*node.transform.proto);
            go = GameObject::CreateWithTransform(
                node.name, std::unique_ptr<Transform>(static_cast<Transform*>(tr.release())), parentT);
        } else {
            go = GameObject::Create(node.name, parentT);
        }
        // A root created outside the wanted scene is moved there before it gets its components.
        if (!parentT && scene_ && go->scene() != scene_) rt.AdoptRoot(rt.DetachObject(go), scene_);
        if (!node.active || (holdRoots_ && node.parent < 0)) go->SetActive(false);
        go->SetLayer(node.layer);
        go->SetTag(node.tag);
        go->transform()->SetLocalPositionAndRotation(node.position, node.rotation);
        go->transform()->SetLocalScale(node.scale);
        auto& parts = parts_[next_];
        parts.reserve(node.components.size() + 1);
        // The transform takes place 0, so a binding's component number k indexes this list
        // directly. A component that could not be cloned leaves a nullptr to keep the later
        // numbers right.
        parts.push_back(go->transform());
        for (auto& part : node.components) {
            std::unique_ptr<Component> c = CloneProto(*part.proto);
            if (!c) {
                parts.push_back(nullptr);
                continue;
            }
            c->SetEnabled(part.enabled);
            parts.push_back(go->AddComponent(std::move(c)));
        }
        made_[next_] = go;
        if (node.parent < 0) roots_.push_back(go);
    }
    return done();
}

// Slots are counted in visiting order, as the compiler did when it numbered them. The bindings are
// sorted by that number, so one cursor is enough: with ordinals 0 and 2, slot 1 passes without a
// match and the cursor waits for slot 2.
void TemplateBuilder::Bind() {
    const Template& t = *source_;
    auto targetOf = [&](const Template::Binding& b) -> Object* {
        if (b.component < 0) return made_[static_cast<size_t>(b.node)];
        auto& parts = parts_[static_cast<size_t>(b.node)];
        return static_cast<size_t>(b.component) < parts.size() ? parts[static_cast<size_t>(b.component)]
                                                               : nullptr;
    };
    for (size_t n = 0; n < t.nodes.size(); ++n) {
        const Template::Node& node = t.nodes[n];
        for (size_t k = 0; k <= node.components.size(); ++k) {
            const Template::Part& part = k == 0 ? node.transform : node.components[k - 1];
            Component* live = parts_[n].size() > k ? parts_[n][k] : nullptr;
            if (part.bindings.empty() || !live) continue;
            size_t b = 0;
            int ordinal = 0;
            WalkRefSlots([&](FieldVisitor& v) { live->VisitFields(v); }, false,
                         [&](RefSlot& slot, const std::string&) {
                             while (b < part.bindings.size() && part.bindings[b].ordinal == ordinal) {
                                 slot.type->setRef(slot.data, targetOf(part.bindings[b]));
                                 ++b;
                             }
                             ++ordinal;
                         });
        }
    }
    // Roots wake only after the references are set. roots_ and t.roots are both filled in node
    // order, so index r means the same root in each.
    if (holdRoots_)
        for (size_t r = 0; r < roots_.size(); ++r)
            if (t.nodes[static_cast<size_t>(t.roots[r])].active) roots_[r]->SetActive(true);
}

void RecordSourceTemplate(GameObject* root, const std::shared_ptr<Template>& source) {
    if (root && source) Runtime::Current().Service<SourceTemplates>().Record(root, source);
}

std::shared_ptr<Template> SourceTemplate(const GameObject* root) {
    if (!root || !Runtime::HasCurrent()) return nullptr;
    auto* service = Runtime::Current().FindService<SourceTemplates>();
    if (!service) return nullptr;
    auto it = service->entries.find(root);
    // A new object may reuse the address of a destroyed one, so the key alone proves nothing; the
    // Ref must still lead to this root.
    if (it == service->entries.end() || it->second.root.get() != root) return nullptr;
    return it->second.source.lock();
}

}  // namespace engine
