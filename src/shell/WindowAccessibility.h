#pragma once

// The shell's own windows (the studio, the mini desk, the mini desk's settings) are plain
// widgets, which assistive technology would report as mere fillers: this tells it they are
// windows, named by their titles.
namespace WindowAccessibility {

// Installs the description for every such window; harmless to call again.
void install();

} // namespace WindowAccessibility
