// What the running client drew less of for want of a picture: the log's word of a control that removed
// itself or of a texture not found, and the frames, scroll bars and sliders on screen that lack one of
// the pictures they draw from (those draw less without a word).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>

#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/ScrollBar.h"

namespace AppTest {

inline bool ReportsMissingPicture(const std::string& line) {
    return line.find("removed itself") != std::string::npos ||
           line.find("Texture not found") != std::string::npos;
}

// Adds to `found` a line for each such control of the windows that lacks a picture.
inline void FindIncompleteControls(const UIManager& windows, std::set<std::string>& found) {
    using namespace Game::UI::Controls;
    const auto lacking = [&](const char* kind, std::initializer_list<std::uint32_t> arts) {
        for (const std::uint32_t art : arts)
            if (!InterfaceArt::Exists(art))
                found.insert(std::string(kind) + " without gump " + std::to_string(art));
    };
    for (const auto& window : windows.get_Gumps()) {
        if (window->get_IsDisposed())
            continue;
        for (const auto& frame : window->FindControls<ResizePic>())
            if (frame->PieceCount < 9)
                found.insert("a ResizePic of gump " + std::to_string(frame->Graphic) + " has " +
                             std::to_string(frame->PieceCount) + " of its 9 pieces");
        for (const auto& bar : window->FindControls<ScrollBar>())
            if (!bar->get_IsDisposed())
                lacking("a ScrollBar", {ScrollBar::UpPressedArt, ScrollBar::UpArt, ScrollBar::DownPressedArt,
                                        ScrollBar::DownArt, ScrollBar::ThumbArt, ScrollBar::TrackBottomArt,
                                        ScrollBar::TrackMiddleArt, ScrollBar::TrackTopArt});
        for (const auto& slider : window->FindControls<HSliderBar>()) {
            // The slider's own pictures: the bar's three pieces and the metal knob, or the blue knob alone.
            if (slider->Style == HSliderBar::HSliderBarStyle::BlueWidgetNoBar)
                lacking("an HSliderBar", {2117});
            else
                lacking("an HSliderBar", {213, 214, 215, 216});
        }
    }
}

} // namespace AppTest
