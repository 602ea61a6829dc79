#pragma once
// The real game launched headless, its front end played through injected touches and keys. The
// helpers walk the pages as a player does and wait as long as the page's animations take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/TD_CustomBtn.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "frontend/TD_MainMenu.h"
#include "shell/TD_LayerManage.h"
#include "shell/TD_Main.h"
#include "shell/TD_SceneManage.h"
#include "support/GameFixture.h"
#include "support/OverlaidResources.h"

namespace glacis::test {

class FrontEndFixture : public GameFixture {
protected:
    // Start button down, the background's three scroll steps, the pager's first slide.
    static constexpr int kToChapters = 75;
    // Press, tool bar fade and the first page slide.
    static constexpr int kToStages = 60;
    // The stage button's press and the fade to black.
    static constexpr int kToStage = 55;

    // Launches and waits for the title page's entrance.
    void start()
    {
        ASSERT_NO_FATAL_FAILURE(launch());
        menu = dynamic_cast<TD_MainMenu*>(getLayerManage()->getLayer(1));
        ASSERT_NE(menu, nullptr);
        advance(60);
    }

    // The generated content with the fixture's chapter table over it.
    void useFixtureChapters()
    {
        overlay = std::make_unique<OverlaidResources>(GLACIS_RESOURCES, std::string(GLACIS_FIXTURES) + "/frontend");
        useResources(overlay->root());
    }

    // The front end's own nodes, wherever they sit in it.
    template <class T = engine::Node>
    T* part(const std::string& name) const
    {
        return findNode<T>(menu, name);
    }
    TD_CustomBtn* button(const std::string& name) const { return part<TD_CustomBtn>(name); }
    engine::Layer* layer(const std::string& name) const { return part<engine::Layer>(name); }
    engine::Menu* menuNamed(const std::string& name) const { return part<engine::Menu>(name); }
    bool inGame() const { return runningScene() == static_cast<engine::Node*>(getSceneManage()->getScene(2)); }

    // Title page -> chapter selection.
    void openChapters()
    {
        tap(button("startButton"), kToChapters);
        ASSERT_NE(menuNamed("chapterMenu"), nullptr) << "no chapter pager";
    }
    // Chapter selection -> the chapter's stage page, through the arrows.
    void openChapter(int chapter)
    {
        while (menu->getChapterIndex() < chapter) {
            const int before = menu->getChapterIndex();
            tap(part("rightArrow"));
            ASSERT_EQ(menu->getChapterIndex(), before + 1);
        }
        tap(button("chapter" + std::to_string(chapter)), kToStages);
        ASSERT_TRUE(menu->isStageMode());
        ASSERT_NE(menuNamed("stageMenu"), nullptr);
    }
    // Stage page -> chapter selection.
    void backToChapters()
    {
        tap(button("backButton"), kToStages);
        ASSERT_FALSE(menu->isStageMode());
    }

    // The texts of every label under `node`, depth first.
    static void collectLabels(const engine::Node* node, std::vector<std::string>& texts)
    {
        if (auto* label = dynamic_cast<const engine::Label*>(node)) texts.push_back(label->getString());
        for (const engine::Node* child : node->getChildren()) collectLabels(child, texts);
    }

    std::unique_ptr<OverlaidResources> overlay;
    TD_MainMenu* menu = nullptr;
};

// Most tests start on the title page of the generated content.
class FrontEndTest : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(start());
    }
};

}  // namespace glacis::test
