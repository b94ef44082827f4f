/*
 * Gives a knife a new cross-section when it enters a rail. Start hooks the rail's enter event, and
 * the handler asks ChooseKnifeShape for points and smooth groups, passing them on only if it
 * returns true.
 */
#include "game/lines/DrawKnifeShapeSetter.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/knife/DrawKnifePhysics.h"
#include "game/lines/LineMeshRenderer.h"
#include "game/lines/RidableLine.h"
#include "game/lines/ShapeGenerator.h"

namespace game {

REGISTER_COMPONENT(DrawKnifeShapeSetter);

void DrawKnifeShapeSetter::Start() {
    RidableLine* rail = GetComponent<RidableLine>();
    if (!rail) return;
    subscriptions +=
        rail->onEnter.Subscribe([this](RidableLine* newLine, RidableLine*, DrawKnifePhysics* knife) {
            // AUTO reads the line of the rail named by the event, so a rail without a line leaves
            // the knife as it is.
            if (!knife || !newLine) return;
            std::vector<Vector2> crossSection;
            std::vector<int> smoothGroups;
            if (ChooseKnifeShape(shape, newLine->line.get(), crossSection, smoothGroups))
                knife->ChangeShape(crossSection, smoothGroups);
        });
}

void DrawKnifeShapeSetter::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    subscriptions.Clear();
}

bool DrawKnifeShapeSetter::ChooseKnifeShape(Shape shape, const LineMeshRenderer* railLine,
                                            std::vector<Vector2>& crossSection,
                                            std::vector<int>& smoothGroups) {
    switch (shape) {
        case Shape::AUTO:
            if (!railLine) return false;
            crossSection = railLine->shape;
            smoothGroups = railLine->smoothGroup;
            return true;
        case Shape::CIRCLE:
            crossSection = ShapeGenerator::GetCircle(0.5f, 24);
            // The group count has to match the 24 points asked for above. Equal groups other than
            // 0 mark neighbouring edges as smooth, while 0 keeps an edge hard, as in
            // LineMeshPosition.
            smoothGroups.assign(24, 1);
            return true;
        case Shape::ELLIPSE:
            crossSection = ShapeGenerator::GetEllipse(0.5f, 0.25f, 24);
            smoothGroups.assign(24, 1);
            return true;
        case Shape::SQUARE:
            crossSection = ShapeGenerator::GetSquare();
            smoothGroups.assign(4, 0);
            return true;
        case Shape::RECTANGLE:
            crossSection = ShapeGenerator::GetRectangle();
            smoothGroups.assign(4, 0);
            return true;
        case Shape::TRIANGLE:
            crossSection = ShapeGenerator::GetTriangle();
            smoothGroups.assign(3, 0);
            return true;
        case Shape::STAR:
            crossSection = ShapeGenerator::GetStar();
            smoothGroups.assign(12, 0);
            return true;
        // These are listed instead of using a default label, so a compiler that checks enum
        // switches can point out a new Shape that is not handled.
        case Shape::NONE:
        case Shape::CROSS:
        case Shape::HEART:
        case Shape::INGOT:
            break;
    }
    return false;
}

}  // namespace game
