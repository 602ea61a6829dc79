/*
 * Tracks which sounds are loaded and playing, and leaves the sounding to one backend. A request to
 * play goes from path to resolved full path, to a load on first use, to a backend voice, and an
 * effect comes back as an id. m_playing and m_voices hold the same ids, so an entry must enter and
 * leave both together. Sounds that end on their own are noticed only when reap asks the backend,
 * which the pause methods and the queries about playing sounds do before they read the state.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// False for NaN, which keeps the old volume.
bool clampVolume(float& volume)
{
    // std::clamp would let NaN through, since its comparisons are both false for it; 1.7 becomes
    // 1.
    if (std::isnan(volume)) return false;
    volume = std::clamp(volume, 0.0f, 1.0f);
    return true;
}
}  // namespace

AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

// Starting with the silent backend keeps m_backend non-null, so calls made before init work too.
AudioEngine::AudioEngine() : m_backend(std::make_unique<SilentAudioBackend>())
{
    m_playLog.reserve(kPlayLogLength);
}

// Defined here because the header only declares AudioBackend, and deleting it needs the full type.
AudioEngine::~AudioEngine() = default;

void AudioEngine::init(bool silent)
{
    // Closes the old device before another is opened, and leaves a silent backend in place for the
    // failures below, which then only have to log.
    shutdown();
    if (!silent) {
        // The library is loaded only here, when sound is on: a muted run never pays for it.
        std::string error;
        if (const MixerLibrary* mixer = MixerLibrary::load(error)) {
            if (auto backend = MixerAudioBackend::open(*mixer, error)) {
                m_backend = std::move(backend);
            } else {
                log("audio: no audio device (%s); sound is silent", error.c_str());
            }
        } else {
            log("audio: %s; sound is silent", error.c_str());
        }
    }
    // A new backend does not know the volumes set earlier, which outlive shutdown.
    m_backend->setEffectsVolume(m_effectsVolume);
    m_backend->setMusicVolume(m_musicVolume);
}

void AudioEngine::shutdown()
{
    // The device backend closes the device when it goes.
    m_backend = std::make_unique<SilentAudioBackend>();
    // m_lastId is not reset with the rest, so an id from before the shutdown never names a later
    // effect.
    m_loadedEffects.clear();
    m_loadedMusic.clear();
    m_reported.clear();
    m_playing.clear();
    m_voices.clear();
    m_spareEffects.clear();
    m_spareVoices.clear();
    m_music.clear();
    m_musicPaused = false;
    // The log points at strings held in m_playedPaths, so the two are emptied together and the log
    // goes first.
    m_playLog.clear();
    m_playedPaths.clear();
}

bool AudioEngine::isSilent() const
{
    return m_backend->isSilent();
}

// A file that is not found yields the path as given and no log line; a query then simply fails to
// find it among the loaded ones.
std::string AudioEngine::resolve(const std::string& path) const
{
    std::string full = FileUtils::instance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

std::string AudioEngine::resolveOrLog(const std::string& path)
{
    std::string full = FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) logOnce(path, "audio: cannot find the sound file \"" + path + "\"");
    return full;
}

void AudioEngine::logOnce(const std::string& path, const std::string& message)
{
    // The insert succeeds only the first time a path is seen. The message is passed as an
    // argument, so a percent sign in a file name is not read as a format.
    if (m_reported.insert(path).second) log("%s", message.c_str());
}

void AudioEngine::reap() const
{
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (m_backend->isEffectActive(it->second)) {
            ++it;
        } else {
            // Goes before the erase from m_voices, which ends the use of this iterator and its id.
            m_spareEffects.erase(m_playing, it->first);
            it = m_spareVoices.erase(m_voices, it);
        }
    }
    if (!m_music.empty() && !m_backend->isMusicActive()) {
        m_music.clear();
        m_musicPaused = false;
    }
}

bool AudioEngine::loadEffect(const std::string& fullPath)
{
    if (m_loadedEffects.count(fullPath)) return true;
    std::string error;
    // Only successes are remembered: a failed file is tried again at the next call, though logged
    // once.
    if (!m_backend->loadEffect(fullPath, error)) {
        logOnce(fullPath, "audio: cannot load the sound \"" + fullPath + "\" (" + error + ")");
        return false;
    }
    m_loadedEffects.insert(fullPath);
    return true;
}

bool AudioEngine::loadMusic(const std::string& fullPath)
{
    if (m_loadedMusic.count(fullPath)) return true;
    std::string error;
    if (!m_backend->loadMusic(fullPath, error)) {
        logOnce(fullPath, "audio: cannot load the music \"" + fullPath + "\" (" + error + ")");
        return false;
    }
    m_loadedMusic.insert(fullPath);
    return true;
}

bool AudioEngine::preloadEffect(const std::string& path)
{
    std::string full = resolveOrLog(path);
    return !full.empty() && loadEffect(full);
}

void AudioEngine::unloadEffect(const std::string& path)
{
    std::string full = resolve(path);
    if (!m_loadedEffects.count(full)) return;
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        if (it->second.path == full) {
            // The backend expects no voice to play an effect it unloads, so the instances are
            // stopped first. Both lookups by id come before the entry that holds the id is erased.
            m_backend->stopEffect(m_voices[it->first]);
            m_voices.erase(it->first);
            it = m_playing.erase(it);
        } else {
            ++it;
        }
    }
    m_backend->unloadEffect(full);
    m_loadedEffects.erase(full);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop)
{
    // A loaded effect's own full path needs no look-up on disk: shots play the same few sounds.
    auto loaded = m_loadedEffects.find(path);
    if (loaded == m_loadedEffects.end()) {
        std::string full = resolveOrLog(path);
        if (full.empty() || !loadEffect(full)) return 0;
        loaded = m_loadedEffects.find(full);
    }
    const std::string& full = *loaded;
    int voice = m_backend->playEffect(full, loop);
    // With no voice free the effect is dropped without a log line, but it stays loaded.
    if (voice < 0) return 0;
    // The backend hands out the voices of ended effects again: forget what they played.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        // Say effect 7 ended on voice 3 and was not reaped yet, and voice 3 is now given to effect
        // 8. If 7 stayed, stopEffect(7) would silence effect 8.
        if (it->second == voice) {
            m_spareEffects.erase(m_playing, it->first);
            it = m_spareVoices.erase(m_voices, it);
        } else {
            ++it;
        }
    }
    // Incrementing first makes the first id 1, which leaves 0 to mean that nothing was played.
    unsigned id = ++m_lastId;
    PlayingEffect& effect = m_spareEffects.insert(m_playing, id);
    // Every field is set because the entry may be a reused one.
    effect.path = full;
    effect.loop = loop;
    effect.paused = false;
    m_spareVoices.insert(m_voices, id) = voice;
    logPlay(full);
    return id;
}

void AudioEngine::logPlay(const std::string& fullPath)
{
    // At 4096 entries the oldest 2048 go at once, so the rest are not shifted at every play, and
    // the log never outgrows the storage reserved in the constructor.
    if (m_playLog.size() == kPlayLogLength) {
        m_playLog.erase(m_playLog.begin(), m_playLog.begin() + static_cast<std::ptrdiff_t>(kPlayLogLength / 2));
    }
    // A path played before gives back its existing string. Elements of a std::set do not move, so
    // the pointer holds until shutdown clears the set.
    m_playLog.push_back(&*m_playedPaths.insert(fullPath).first);
}

std::vector<std::string> AudioEngine::effectPlayLog() const
{
    std::vector<std::string> log;
    log.reserve(m_playLog.size());
    for (const std::string* path : m_playLog) log.push_back(*path);
    return log;
}

void AudioEngine::forgetEffect(unsigned id) const
{
    m_spareVoices.erase(m_voices, id);
    m_spareEffects.erase(m_playing, id);
}

void AudioEngine::stopEffect(unsigned id)
{
    // No reap is needed: playEffect drops an old id once its voice is handed out again, so the
    // voice found here is not another effect's.
    auto it = m_voices.find(id);
    if (it == m_voices.end()) return;
    m_backend->stopEffect(it->second);
    forgetEffect(id);
}

void AudioEngine::setEffectPaused(unsigned id, bool paused)
{
    auto it = m_playing.find(id);
    // Unknown ids and repeated requests end here, so the backend hears only real changes. Callers
    // reap first, so that an ended voice is not paused.
    if (it == m_playing.end() || it->second.paused == paused) return;
    int voice = m_voices[id];
    if (paused) {
        m_backend->pauseEffect(voice);
    } else {
        m_backend->resumeEffect(voice);
    }
    it->second.paused = paused;
}

void AudioEngine::pauseEffect(unsigned id)
{
    reap();
    setEffectPaused(id, true);
}

void AudioEngine::resumeEffect(unsigned id)
{
    reap();
    setEffectPaused(id, false);
}

void AudioEngine::stopAllEffects()
{
    for (const auto& [id, voice] : m_voices) m_backend->stopEffect(voice);
    m_voices.clear();
    m_playing.clear();
}

void AudioEngine::pauseAllEffects()
{
    reap();
    // Only the paused flag changes during the loop; no entry is added or removed, so iterating
    // stays valid.
    for (const auto& [id, effect] : m_playing) setEffectPaused(id, true);
}

void AudioEngine::resumeAllEffects()
{
    reap();
    for (const auto& [id, effect] : m_playing) setEffectPaused(id, false);
}

bool AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    std::string full = resolveOrLog(path);
    return !full.empty() && loadMusic(full);
}

bool AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    std::string full = resolveOrLog(path);
    if (full.empty() || !loadMusic(full)) return false;
    std::string error;
    if (!m_backend->playMusic(full, loop, error)) {
        // Unlike a failed load, this is logged at each attempt.
        log("audio: cannot play the music \"%s\" (%s)", full.c_str(), error.c_str());
        return false;
    }
    m_music = full;
    m_musicPaused = false;
    return true;
}

void AudioEngine::stopBackgroundMusic()
{
    m_backend->stopMusic();
    m_music.clear();
    m_musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    // Music that has finished loses its name here, so the check below also turns away a pause that
    // comes too late.
    reap();
    if (m_music.empty() || m_musicPaused) return;
    m_backend->pauseMusic();
    m_musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    reap();
    if (m_music.empty() || !m_musicPaused) return;
    m_backend->resumeMusic();
    m_musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    reap();
    return !m_music.empty() && !m_musicPaused;
}

void AudioEngine::setEffectsVolume(float volume)
{
    if (!clampVolume(volume)) return;
    m_effectsVolume = volume;
    m_backend->setEffectsVolume(volume);
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    if (!clampVolume(volume)) return;
    m_musicVolume = volume;
    m_backend->setMusicVolume(volume);
}

void AudioEngine::update(float seconds)
{
    // Written this way round, the test turns away NaN as well as zero and negative times.
    if (!(seconds > 0)) return;
    m_backend->advance(seconds);
    // With the device backend advance does nothing, but ended voices are still dropped here each
    // time.
    reap();
}

bool AudioEngine::isEffectLoaded(const std::string& path) const
{
    return m_loadedEffects.count(resolve(path)) != 0;
}

std::vector<std::string> AudioEngine::loadedEffects() const
{
    return {m_loadedEffects.begin(), m_loadedEffects.end()};
}

bool AudioEngine::isBackgroundMusicLoaded(const std::string& path) const
{
    return m_loadedMusic.count(resolve(path)) != 0;
}

std::vector<std::string> AudioEngine::loadedBackgroundMusic() const
{
    return {m_loadedMusic.begin(), m_loadedMusic.end()};
}

std::map<unsigned, PlayingEffect> AudioEngine::playingEffects() const
{
    reap();
    return m_playing;
}

std::string AudioEngine::currentMusic() const
{
    reap();
    return m_music;
}

bool AudioEngine::isMusicPaused() const
{
    reap();
    return !m_music.empty() && m_musicPaused;
}

}  // namespace engine
