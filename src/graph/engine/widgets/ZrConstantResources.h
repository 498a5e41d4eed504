#pragma once

/// Registers the panel's icons (":/Constants/..."); safe to call often.
void initConstantResources();
