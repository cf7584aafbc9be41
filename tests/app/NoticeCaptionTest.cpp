// The notice a player reads over every screen, that progress cannot be saved, fits its strip at the plain
// size and with larger text, by the caption check over a dump of it shown.
#include <gtest/gtest.h>

#include "app/automation/Dumps.h"
#include "app/game/NoticeBuilder.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontMetrics.h"
#include "support/CaptionCheck.h"

namespace {

TEST(NoticeCaptions, TheSaveNoticeFitsItsStripAtBothSizes) {
    engine::Log::SetConsole(false);
    for (const float factor : {1.f, engine::kLargerTextFactor}) {
        SCOPED_TRACE(factor);
        engine::SetTextSizeFactor(factor);
        engine::Runtime runtime;
        engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
        canvas.Transform().Place({0.f, 0.f}, {0.f, 0.f}, {720.f, 1280.f}, {0.f, 0.f});
        app::game::BuildSaveFailureNotice(canvas);
        engine::SceneObject* strip = canvas.Find("SaveNotice/Strip");
        ASSERT_NE(strip, nullptr);
        strip->SetActive(true);
        const nlohmann::json dump = nlohmann::json::parse(app::SceneDump(runtime).dump());
        int shown = 0;
        for (const nlohmann::json& o : dump["objects"])
            if (o.contains("textLayout") && o["active"].get<bool>()) ++shown;
        EXPECT_EQ(shown, 1);
        for (const std::string& fault : pairlink::testing::CaptionFaults(dump)) ADD_FAILURE() << fault;
    }
    engine::SetTextSizeFactor(1.f);
    engine::Log::SetConsole(true);
}

}  // namespace
