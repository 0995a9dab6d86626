#pragma once
// A QGuiApplication for tests that lay out or paint text (fonts need one), created before any test
// or fixture, as the widget tests do with theirs.

#include <QGuiApplication>
#include <gtest/gtest.h>

class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "gui-test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

inline ::testing::Environment* const guiApplicationEnvironment = ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);
