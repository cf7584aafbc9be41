#include "levels/Contral.h"

#include "core/GamePlay.h"
#include "device/AudioManager.h"
#include "device/Vibrator.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LineRenderer.h"
#include "levels/BaseImage.h"
#include "levels/DragImage.h"
#include "levels/GameArea.h"
#include "levels/ScreenPoint.h"
#include "levels/UIHint.h"
#include "levels/UILineRenderer.h"
#include "ui/GameScreen.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kPickTag = "Player";
constexpr const char* kDropTag = "Select";
constexpr const char* kGuideParameter = "Guide";

GameScreen* Screen() {
    return UIManager::Instance != nullptr ? UIManager::Instance->GameScreen : nullptr;
}

}  // namespace

void Contral::Awake() {
    hits_.reserve(16);
}

void Contral::Update() {
    GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr || flow->GameState == GameState::Result) return;
    switch (flow->LevelSate) {
        case LevelSate::Line:
            LineMode();
            break;
        case LevelSate::Drag:
            ContralDrag();
            break;
        case LevelSate::Drag1:
            ContralDrag1();
            break;
        case LevelSate::Drag2:
        case LevelSate::Drag3:
            ContralDrag2();
            break;
    }
}

void Contral::InitUils(const std::vector<UILineRenderer*>& lines) {
    success = true;
    uils = lines;
    uil = uils.empty() ? nullptr : uils.front();
}

void Contral::UpdateUil(BaseImage* cell) {
    if (cell != nullptr && cell->uiline != nullptr) {
        UILineRenderer* line = cell->uiline;
        BaseImage* other = line->baseimg[0] == cell ? line->baseimg[1] : line->baseimg[0];
        if (other != nullptr) {
            other->ShowFrame(false);
            other->uiline = nullptr;
            other->SetBackgroundAlpha(0.f);
        }
        line->Restore();
        cell->uiline = nullptr;
    }
    for (UILineRenderer* line : uils) {
        if (line == nullptr || line->IsUsed) continue;
        line->Restore();
        uil = line;
    }
}

void Contral::CollapseLine() {
    if (uil == nullptr) return;
    uil->v1 = engine::Vec3::Zero();
    uil->v2 = engine::Vec3::Zero();
}

void Contral::LineMode() {
    GamePlay& flow = *GamePlay::Instance;
    if (animator == nullptr && flow.CurrentLevel == 1) {
        GameScreen* screen = Screen();
        if (screen != nullptr && screen->Guidefin != nullptr)
            animator = screen->Guidefin->GetComponent<engine::Animator>();
    }

    const engine::Vec2 pointer = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown()) {
        if (BaseImage* cell = CheckSecondUI(pointer)) {
            UpdateUil(cell);
            temp = cell;
            cell->SetHighlight(true);
            if (uil != nullptr) {
                uil->v1 = cell->WorldPoint();
                uil->StartIsProblem = cell->isProblem;
            }
            cell->DoScale();
            isTexture = true;
        }
    }

    if (engine::Input::GetMouseButton() && isTexture) {
        // Moving off the start cell selects it, so that a release elsewhere can still connect it.
        if (CheckSecondUI(pointer) == nullptr && select != temp) {
            if (select != nullptr) select->SetHighlight(false);
            select = temp;
            if (temp != nullptr) temp->SetHighlight(true);
        }
        if (uil != nullptr) uil->v2 = ScreenToWorld(pointer);
    }

    if (engine::Input::GetMouseButtonUp()) {
        if (isTexture) {
            BaseImage* end = CheckSecondUI(pointer);
            if (end == nullptr) {
                CollapseLine();
            } else {
                end->SetHighlight(true);
                UpdateUil(end);
                if (select == nullptr) {
                    if (temp != nullptr && temp->isProblem != end->isProblem) Connect(temp, end);
                    if (temp == end) {
                        select = end;  // a tap selects
                    } else if (temp != nullptr) {
                        temp->SetHighlight(false);
                    }
                } else if (select->isProblem != end->isProblem) {
                    Connect(select, end);
                    select = nullptr;
                } else {
                    CollapseLine();
                    select->SetHighlight(false);
                    select = end;
                    end->SetHighlight(true);
                }
            }
            isTexture = false;
        }
        if (select != nullptr && select->area != nullptr) select->area->CheckSelect(select);
    }
}

void Contral::Connect(BaseImage* a, BaseImage* b) {
    if (uil == nullptr) {
        engine::Log::Warning("Contral: no free line to connect with");
        return;
    }
    uil->IsUsed = true;
    a->uiline = uil;
    b->uiline = uil;
    uil->baseimg[0] = a;
    uil->baseimg[1] = b;
    uil->v1 = a->WorldPoint();
    uil->v2 = b->WorldPoint();
    a->SetBackgroundAlpha(1.f);
    b->SetBackgroundAlpha(1.f);
    b->DoScale();

    GamePlay& flow = *GamePlay::Instance;
    if (flow.CurrentLevel == 1 && animator != nullptr) {
        const int guided = animator->GetInteger(kGuideParameter);
        if (guided == b->idx + 1 && guided == a->idx + 1) {
            const int next = GetAnimatorIdx();
            if (next != guided) animator->SetInteger(kGuideParameter, next);
        }
    }
    if (HintIdx == b->idx && HintIdx == a->idx) {
        HintIdx = -1;
        if (flow.hint != nullptr) {
            flow.hint->Restore();
        } else {
            engine::Log::Warning("Contral: no hint guide to end");
        }
    }
    CheckResult();
}

void Contral::CheckResult() {
    Vibrator::VibratorMedium();
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlaySound("SFX_CupCollected", 1.f);
    for (UILineRenderer* line : uils) {
        if (line == nullptr || !line->IsUsed) return;
    }
    if (!uils.empty()) CheckSuccess();
}

void Contral::CheckSuccess() {
    if (GameScreen* screen = Screen(); screen != nullptr && screen->Guidefin != nullptr)
        screen->Guidefin->SetActive(false);
    success = true;
    for (UILineRenderer* line : uils) {
        if (line == nullptr) continue;
        BaseImage* a = line->baseimg[0];
        BaseImage* b = line->baseimg[1];
        if (a != nullptr && b != nullptr && a->idx == b->idx) continue;
        if (line->lineRenderer != nullptr)
            line->lineRenderer->SetColors(engine::Color::Red(), engine::Color::Red());
        success = false;
    }
    GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr) return;
    if (success) {
        flow->GameSuccess();
    } else {
        flow->GameFail();
    }
}

int Contral::GetAnimatorIdx() const {
    const GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr) return 0;
    const GameArea* board = flow->GameAr[static_cast<size_t>(flow->GameArIdx)];
    if (board == nullptr) return 0;
    for (const BaseImage* cell : board->left) {
        if (cell == nullptr) continue;
        const UILineRenderer* line = cell->uiline;
        const bool right = line != nullptr && line->baseimg[0] != nullptr && line->baseimg[1] != nullptr &&
                           line->baseimg[0]->idx == line->baseimg[1]->idx;
        if (!right) return cell->idx + 1;
    }
    return 0;
}

void Contral::SetInt() {
    if (animator != nullptr) animator->SetInteger(kGuideParameter, GetAnimatorIdx());
}

engine::SceneObject* Contral::FindTagged(engine::Vec2 position, const char* tag) {
    if (m_CanvasUI == nullptr) return nullptr;
    m_CanvasUI->Raycast(position, hits_);
    for (const engine::RaycastResult& hit : hits_) {
        if (hit.object != nullptr && hit.object->CompareTag(tag)) return hit.object;
    }
    return nullptr;
}

BaseImage* Contral::CheckSecondUI(engine::Vec2 position) {
    engine::SceneObject* object = FindTagged(position, kPickTag);
    return object != nullptr ? object->GetComponent<BaseImage>() : nullptr;
}

engine::SceneObject* Contral::CheckSecondUI1(engine::Vec2 position) {
    return FindTagged(position, kDropTag);
}

DragImage* Contral::CheckSecondUI2(engine::Vec2 position) {
    engine::SceneObject* object = FindTagged(position, kPickTag);
    return object != nullptr ? object->GetComponent<DragImage>() : nullptr;
}

DragImage* Contral::CheckSecondUI3(engine::Vec2 position) {
    engine::SceneObject* object = FindTagged(position, kDropTag);
    return object != nullptr ? object->GetComponent<DragImage>() : nullptr;
}
