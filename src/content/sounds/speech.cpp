/*
 * Turns text into a Signal with flite. One voice is set up on the first call and kept, so pitch
 * and pace are written to it before each synthesis. The wave is then resampled, scaled, trimmed,
 * faded and brought to its peak, in that order.
 */
#include "content/sounds/speech.hpp"

#include <flite/flite.h>

// The voice's library comes without a header.
extern "C" cst_voice* register_cmu_us_slt(const char* voiceFolder);

namespace content {
namespace {

/// The synthesiser's pauses are not quite silent.
Signal withoutPauses(const Signal& speech) {
    constexpr float speechLevel = 0.03f;
    const std::ptrdiff_t margin = Signal::toSamples(0.05f);
    const auto isSpeech = [](float sample) { return std::abs(sample) > speechLevel; };
    const std::vector<float>& all = speech.samples;
    const auto first = std::ranges::find_if(all, isSpeech);
    if (first == all.end())
        return {};
    // The base of a reverse iterator lies one past the last loud sample, so it serves as the end
    // of a range.
    const auto last = std::find_if(all.rbegin(), all.rend(), isSpeech).base();
    return {{first - std::min(margin, first - all.begin()), last + std::min(margin, all.end() - last)}};
}

} // namespace

Signal speak(const std::string& text, const Speaker& speaker) {
    static cst_voice* const voice = [] {
        flite_init();
        return register_cmu_us_slt(nullptr);
    }();
    flite_feat_set_float(voice->features, "int_f0_target_mean", speaker.pitchHertz);
    flite_feat_set_float(voice->features, "duration_stretch", 1 / speaker.pace);
    // Its hiss comes from the C library's generator.
    std::srand(1);
    const std::unique_ptr<cst_wave, void (*)(cst_wave*)> wave(flite_text_to_wave(text.c_str(), voice), delete_wave);
    if (!wave || wave->num_samples == 0)
        return {};

    Signal speech{{wave->samples, wave->samples + wave->num_samples}};
    // A wave of 22050 Hz is played 0.5 times as fast, which doubles its samples. Scaling to -1..1
    // must precede withoutPauses, whose threshold is on that scale.
    speech = speech.pitched(static_cast<float>(wave->sample_rate) / Signal::sampleRate).highPass(70) * (1 / 32768.f);
    return withoutPauses(speech).faded(0.01f, 0.03f).withPeak(1);
}

} // namespace content
