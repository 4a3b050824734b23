#pragma once

#include <QString>

/**
 * The name under which the running Glyphscout listens for later starts: one per
 * user (a socket in the user's runtime folder), so that two users of one machine
 * each have their own window.
 */
QString GlyphscoutInstanceName();
