#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace gallery {

// One picture of the gallery: a window or dialog built with seeded data. The factory runs on the
// offscreen platform inside a private home, so it may read and write settings freely.
struct Shot
{
    std::string name;  // the PNG's file name without ".png"
    std::function<std::unique_ptr<QWidget>()> make;
};

// Every module adds its windows from its own source file with a static ShotRegistration, so the
// gallery grows without a shared list that every new window would have to edit.
std::vector<Shot> &Shots();

struct ShotRegistration
{
    ShotRegistration(std::string name, std::function<std::unique_ptr<QWidget>()> make)
    {
        Shots().push_back({std::move(name), std::move(make)});
    }
};

}  // namespace gallery
