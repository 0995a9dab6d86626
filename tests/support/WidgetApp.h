#pragma once
// A QApplication for the widget tests, created before any test or fixture (GoogleTest's main has
// none, and a core application made by the session fixture would otherwise come first).

#include <QApplication>
#include <gtest/gtest.h>

class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "widget-test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};

inline ::testing::Environment* const widgetApplicationEnvironment = ::testing::AddGlobalTestEnvironment(
    new WidgetApplicationEnvironment);

inline void ensureWidgetApplication()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        ADD_FAILURE() << "a core application was created before the widget application";
}
