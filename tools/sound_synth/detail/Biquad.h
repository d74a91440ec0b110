/*
 * Filters a signal one sample at a time with a recursive second-order section. tune() turns the
 * shape, freq and q into five coefficients, and process() combines them with the last two inputs
 * and outputs. Samples must go through in order, since each result depends on that history.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace synth::detail {

// A second-order filter section (the usual cookbook shapes). The coefficients can
// be changed between samples, which is how the swept filters move.
class Biquad {
public:
    enum class Shape { LowPass, HighPass, BandPass };

    Biquad(Shape shape, float freq, float q, float rate)
        : m_shape(shape)
        , m_rate(rate)
    {
        tune(freq, q);
    }

    // Leaves the history alone, so a sweep continues without a restart. The q divides, so it must
    // not be zero.
    void tune(float freq, float q)
    {
        double w = 2.0 * std::numbers::pi * freq / m_rate;
        double alpha = std::sin(w) / (2.0 * q);
        double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (m_shape) {
        case Shape::LowPass:
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
            break;
        case Shape::HighPass:
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
            break;
        case Shape::BandPass: // unit gain at the centre
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
        }
        double a0 = 1 + alpha;
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = -2 * c / a0;
        m_a2 = (1 - alpha) / a0;
    }

    float process(float x)
    {
        double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        // The older values move first; otherwise both slots would hold the newest one.
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return static_cast<float>(y);
    }

private:
    Shape m_shape { Shape::LowPass };
    float m_rate { 22050 };
    double m_b0 { 0 }, m_b1 { 0 }, m_b2 { 0 }, m_a1 { 0 }, m_a2 { 0 };
    double m_x1 { 0 }, m_x2 { 0 }, m_y1 { 0 }, m_y2 { 0 };
};

} // namespace synth::detail
