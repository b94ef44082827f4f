#pragma once
// AdvancedPath: a chain that streams sections around the rider (the main knife, TrackRider).
// Every frame, in its Update, it finds the section the rider is on (raising onSectionChanged),
// appends sections from its source until the last end joint lies `frontSectionsDistance` ahead
// of the rider, adds sections behind when the first start joint comes within
// `backSectionsDistance`, and removes sections that lie beyond those distances. Distances
// compare world z of the joints at their target poses, so a section still flying in counts as
// in place. Subclasses give the source through GetNextSection / GetPrevSection.
//
// Counters: `sectionNumber` is the source's position of the next section to append at the
// front (+1 per front append, -1 per front removal); `currentSectionID` is the chain index of
// the rider's section and follows additions and removals at the back so it keeps naming the
// same section.
#include "game/track/Path3D.h"
#include "game/util/GameCommon.h"

namespace game {

class AdvancedPath : public ComponentT<AdvancedPath, Path3D> {
public:
    template <class V>
    void Fields(V& v) {
        Path3D::Fields(v);
        v("frontSectionsDistance", frontSectionsDistance);
        v("allowFrontRemoving", allowFrontRemoving);
        v("backSectionsDistance", backSectionsDistance);
        v("allowBackAdding", allowBackAdding);
    }
    float frontSectionsDistance = 50.0f;
    bool allowFrontRemoving = true;
    float backSectionsDistance = 20.0f;
    bool allowBackAdding = true;

    int currentSectionID = 0;
    int sectionNumber = 0;
    // Streaming on; when false only the current section is tracked. (The level flow's "auto"
    // switch; `auto` itself is a C++ keyword.)
    bool autoStreaming = true;

    Section* currentSection() const { return currentSection_.get(); }
    Section* previousSection() const { return previousSection_.get(); }

    // (current, previous). The carving knife and every AdvancedSection subscribe.
    Event<Section*, Section*> onSectionChanged;

    // Section templates to append at the front / insert at the back; nullptr when there is none.
    virtual SectionTemplate GetNextSection() { return nullptr; }
    virtual SectionTemplate GetPrevSection() { return nullptr; }

    // Whether the rider is on the element at `index`. The first element also holds a rider
    // behind its start, the last one a rider beyond its end.
    bool IsOnSection(int index) const;
    bool IsOnSection(const Section* section) const { return IsOnSection(IndexOf(section)); }

    void Update() override;

private:
    void DetectSection();

    Ref<Section> currentSection_;
    Ref<Section> previousSection_;
};

}  // namespace game
