#pragma once

// A test fixture with its own Xvfb server and a connection to it; the kit
// finds the server through DISPLAY. Skipped where Xvfb is not installed. A
// fixture that builds on it calls XvfbDisplayTest::SetUp() first and returns
// when that skipped or failed, and closes its windows before
// XvfbDisplayTest::TearDown().

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>

#include "tests/support/XvfbServer.h"

class XvfbDisplayTest : public ::testing::Test {
protected:
    // screen: width x height x depth of the server's screen 0.
    explicit XvfbDisplayTest(const char* screen = "640x480x24") : server(screen) {}

    void SetUp() override {
        if (!XvfbServer::findBinary()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        setenv("DISPLAY", server.displayName().c_str(), 1);
        display = XOpenDisplay(server.displayName().c_str());
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    // True where SetUp() skipped the test or an assertion in it failed.
    static bool notReady() { return IsSkipped() || HasFatalFailure(); }

    XvfbServer server;
    Display* display = nullptr;
};
