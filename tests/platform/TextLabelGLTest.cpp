// Text labels drawn through OpenGL ES 2.0 on the headless host and read back.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "tests/support/base/TestHost.h"

namespace {

class LabelApp : public platform::ApplicationDelegate {
public:
    bool ApplicationDidFinishLaunching() override { return platform::Host::Current()->CreateRenderView("text"); }
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}
};

TEST(TextLabelGL, AnOutlinedLabelIsUprightTintedAndBlackEdged) {
    // Declared before host, so it is destroyed after it and the pointer given to Launch stays
    // valid for the host's whole life.
    LabelApp app;
    platform::Host host(TestHostConfig(platform::Backend::Headless, 160, 120));
    ASSERT_TRUE(host.Launch(&app)) << host.LastError();
    platform::Renderer* renderer = host.GetRenderer();
    ASSERT_TRUE(renderer && renderer->UsesGL());

    auto label =
        platform::TextLabel::CreateTrueType("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 100, false, true);
    ASSERT_TRUE(label);
    label->SetString("T");
    label->SetTextColor(255, 0, 0, 255);
    // Anchoring the label by its middle at (80, 60) centres it in the 160 by 120 target, which
    // lets row 60 divide the glyph into halves below.
    label->SetAnchorPoint(0.5f, 0.5f);
    label->SetPosition(80, 60);
    auto target = platform::RenderTarget::Create(160, 120);
    ASSERT_TRUE(target);
    // Visit() has to come between these two calls for the label to land in the target. The pixels
    // can be read only after Render() has run the queue.
    renderer->BeginTarget(target, true);
    label->Visit();
    renderer->EndTarget(target);
    // Viewport and design size are equal, so one design unit is one pixel.
    platform::ScreenView v;
    v.viewportWidth = 160;
    v.viewportHeight = 120;
    v.designWidth = 160;
    v.designHeight = 120;
    renderer->Render(v);

    std::vector<std::uint8_t> px;
    ASSERT_TRUE(target->ReadPixels(px));  // rows from the bottom
    int red = 0, black = 0, other = 0, upper = 0, lower = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            const std::uint8_t* p = &px[static_cast<std::size_t>(y * 160 + x) * 4];
            // Skips the background and the soft outer edge, where partial alpha would blur the
            // colour tests.
            if (p[3] < 250) continue;
            if (p[0] > 240 && p[1] < 10 && p[2] < 10) {
                ++red;
                (y >= 60 ? upper : lower) += 1;
            } else if (p[0] < 10 && p[1] < 10 && p[2] < 10) {
                ++black;
            } else if (p[1] > 10 || p[2] > 10) {
                // Counts only pixels with visible green or blue. A dark red such as (120, 0, 0),
                // where the fill blends into the outline, falls into none of the counts.
                ++other;  // the outline must stay black, the text pure red
            }
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_GT(black, 100);
    EXPECT_EQ(other, 0);
    EXPECT_GT(upper, lower);  // the T's bar is at the top: drawn upright
}

}  // namespace
