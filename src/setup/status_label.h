// The line of the wizard page that tells what the setup is doing (the
// wizard's Label1), as the setup units see it: they set its text through
// here, and whoever shows it (the wizard, a test) registers
// the sink that receives the text.
#pragma once
#include <functional>
#include <string>

namespace setup {

using Label1Sink = std::function<void(const std::string& text)>;

// The receiver of every Label1 text; an empty function drops them.
void SetLabel1Sink(Label1Sink sink);
void SetLabel1(const std::string& text);

// Label1 := "Copying " + name, or empty for an empty name; then pumps the
// message queue so that the text shows and Cancel stays live.
void ShowCopying(const std::string& name);

}  // namespace setup
