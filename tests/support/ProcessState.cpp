#include "support/ProcessState.h"

#include "armature/ConnectionData.h"
#include "armature/Tween.h"
#include "data/TD_DataManage.h"
#include "data/TD_HostBridge.h"
#include "data/TD_Language.h"
#include "data/TD_ParticleManage.h"
#include "data/TD_SoundManage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/MessageBox.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "shell/TD_Main.h"

namespace glacis::test {

void resetProcessState()
{
    // The context owns the resource and layer managers; releasing it unloads what they loaded.
    // Its last event goes nowhere: the bridge is uninstalled first.
    TD_HostBridge::install(nullptr);
    if (tdMain) tdMain->release();
    tdMain = nullptr;

    auto& director = engine::Director::instance();
    director.purge();
    director.getTouchDispatcher().removeAllDelegates();
    director.getTouchDispatcher().setDispatchEnabled(true);
    director.getScheduler().setTimeScale(1.0f);
    director.getScheduler().setStepsPerFrame(1);
    director.setOpenGLView(nullptr);
    director.setRenderer(nullptr);
    director.setAnimationInterval(1.0 / 60.0);
    // The test screen every binary starts with; a launch on a view of its own changes it.
    director.setFrameSize({800, 480});
    director.setDesignResolution({800, 480}, engine::ResolutionPolicy::ExactFit);

    ConnectionData::sharedConnectionData()->removeAll(true);
    Tween::removePoolObject();
    TD_ParticleManage::forgetRefusals();
    TD_DataManage::setChapters(nullptr);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::AutoreleasePool::instance().drain();

    TD_SoundManage::soundEnd();
    engine::SettingsStore::instance().setDirectory("");
    engine::FileUtils::instance().setSearchFolders({});
    engine::FileUtils::instance().setResourceRoot("");
    engine::FileUtils::instance().setWritablePath("");
    engine::MessageBoxPolicy::setInteractive(false);
    TD_Language::reset();

    auto& queue = engine::MainThreadQueue::instance();
    queue.unbind();
    queue.clear();
}

}  // namespace glacis::test
