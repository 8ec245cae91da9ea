#!/usr/bin/env bash
# The demo grows with the modules; until they exist there is nothing to show.
echo "demo: the modules are not built yet; nothing to show."
