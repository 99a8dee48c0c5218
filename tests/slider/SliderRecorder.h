/*
 * Implements every SliderEvents callback so that a test can check exactly what a slider raised.
 * Input and change events append their name to `events`, keeping the order they came in. Property
 * notifications go to a separate `notified` list, and repaint and size-exchange requests only bump
 * counters, so they never clutter that order. KeyDown and RepaintRequested also call optional
 * hooks.
 */
#pragma once

#include "SliderEvents.h"

#include <QString>
#include <QStringList>

#include <functional>

// Records the events a slider raises, by name, in order.
struct SliderRecorder : ovantis::slider::SliderEvents {
    void Change() override { events << "Change"; }
    void Click() override { events << "Click"; }
    void DblClick() override { events << "DblClick"; }
    void KeyDown(std::int16_t& keyCode, std::int16_t& shift) override
    {
        events << "KeyDown";
        if (onKeyDown)
            onKeyDown(keyCode, shift);
    }
    void KeyPress(std::int16_t&) override { events << "KeyPress"; }
    void KeyUp(std::int16_t&, std::int16_t&) override { events << "KeyUp"; }
    void MouseDown(std::int16_t&, std::int16_t&, float&, float&) override { events << "MouseDown"; }
    void MouseMove(std::int16_t&, std::int16_t&, float&, float&) override { events << "MouseMove"; }
    void MouseUp(std::int16_t&, std::int16_t&, float&, float&) override { events << "MouseUp"; }
    void Scroll() override { events << "Scroll"; }
    void PropertyChanged(const QString& name) override { notified << name; }
    void RepaintRequested() override
    {
        ++repaints;
        if (onRepaint)
            onRepaint();
    }
    void ExchangeSize() override { ++exchanges; }

    QStringList events;
    QStringList notified;
    int repaints = 0;
    int exchanges = 0;
    // Receives the same key code and shift references KeyDown got, so a test can change them; left
    // empty, KeyDown only records.
    std::function<void(std::int16_t&, std::int16_t&)> onKeyDown;
    std::function<void()> onRepaint;
};
