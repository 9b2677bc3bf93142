// Placeholder until the settings store lands.
#pragma once
class clsRegistry { public: int CheckForUpgrade() const { return 3; } };
