#pragma once

// The signal generator's three indices and what they give. The indices are what files store and
// the dialog's sliders set; every other field follows from them and is never stored.
struct SiggenSettings
{
    static constexpr int MAXAMPINDEX = 12;
    static constexpr unsigned FREQUENCIES = 8;

    int ampIndex = 7;
    unsigned freqIndex = 2;
    int pwSteps = 1;

    float amplitude = 20;
    float frequency = 0.5f;
    float period = 2000;
    int pwStep = 200;
    unsigned pwMaxSteps = 9;
    unsigned pulseWidth = 200;

    // The amplitude ladder 0.1, 0.2, 0.5, 1 ... continued in both directions.
    void setAmpIndex(int index);
    // An index beyond the frequency ladder keeps the frequency, step and maximum it had.
    void setFreqIndex(unsigned index);
    // Uses the step of the current frequency, so it follows a frequency change.
    void setPwSteps(int steps);

    static float amplitudeAt(int index);
};
