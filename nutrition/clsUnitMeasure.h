#pragma once
// The unit-measure class of nutrition and measures. The ingredient table makes one beside its
// item size when it opens and lets it go with itself; nothing asks anything of it yet, so it
// holds nothing.
class clsUnitMeasure {};
