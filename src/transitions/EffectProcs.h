/*
 * Declares numbered transition routines that share one signature: EFFECT_PROC turns each line into
 * a prototype matching TEffectProc, so such a routine's address fits a TEffect or TEffectRow
 * without a cast. Numbers ascend within a group, but a family's numbers can be scattered over the
 * table. The number after a declaration is only a note: the slot in EffectTable comes from the
 * Number in a family's row, so editing it here moves nothing.
 */
#pragma once
// The routines of the 169 transition effects, grouped by family. The comment before each
// group names the file that defines it; EffectTable.cpp puts them in effect-number order.
#include "transitions/Effect.h"

// fade family: transitions/PixelEffects.cpp
EFFECT_PROC(EffFade); // 1

// pixelate family: transitions/PixelEffects.cpp
EFFECT_PROC(EffPixelate); // 2

// seeded random family: transitions/SeededEffects.cpp
EFFECT_PROC(EffDissolve); // 3
// 168 and 169 are the last slots of the table; a row numbered above EffectCount is left out of
// EffectTable.
EFFECT_PROC(EffRandomBarsHorizontal); // 168
EFFECT_PROC(EffRandomBarsVertical); // 169

// squeeze family: transitions/SqueezeEffects.cpp
EFFECT_PROC(EffExpandFromRight); // 4
EFFECT_PROC(EffExpandFromLeft); // 5
EFFECT_PROC(EffExpandOutFromMiddle); // 13
EFFECT_PROC(EffExpandInFromSides); // 16
EFFECT_PROC(EffExpandFromBottom); // 21
EFFECT_PROC(EffExpandFromTop); // 22
EFFECT_PROC(EffExpandOutFromMiddleHoriz); // 30
EFFECT_PROC(EffExpandInFromTopBottom); // 33
EFFECT_PROC(EffExpandFromBottomRight); // 38
EFFECT_PROC(EffExpandFromTopRight); // 39
EFFECT_PROC(EffExpandFromTopLeft); // 40
EFFECT_PROC(EffExpandFromBottomLeft); // 41
EFFECT_PROC(EffExpandOutFromCentre); // 55
EFFECT_PROC(EffQuartersExpandToMiddle); // 59

// slide family: transitions/SlideEffects.cpp
EFFECT_PROC(EffSlideInFromRight); // 6
EFFECT_PROC(EffSlideInFromLeft); // 7
EFFECT_PROC(EffSlideInFromBottom); // 23
EFFECT_PROC(EffSlideInFromTop); // 24
EFFECT_PROC(EffSlideInFromBottomRight); // 42
EFFECT_PROC(EffSlideInFromTopRight); // 43
EFFECT_PROC(EffSlideInFromTopLeft); // 44
EFFECT_PROC(EffSlideInFromBottomLeft); // 45
EFFECT_PROC(EffQuartersSlideInToMiddle); // 60

// wipe family: transitions/WipeEffects.cpp
EFFECT_PROC(EffRevealFromLeft); // 8
EFFECT_PROC(EffRevealFromRight); // 9
EFFECT_PROC(EffRevealOutFromMiddle); // 14
EFFECT_PROC(EffRevealInFromSides); // 15
EFFECT_PROC(EffRevealFromTop); // 25
EFFECT_PROC(EffRevealFromBottom); // 26
EFFECT_PROC(EffRevealFromMiddleHoriz); // 31
EFFECT_PROC(EffSlideInFromTopBottom); // 32
EFFECT_PROC(EffRevealFromTopLeft); // 46
EFFECT_PROC(EffRevealFromBottomLeft); // 47
EFFECT_PROC(EffRevealFromBottomRight); // 48
EFFECT_PROC(EffRevealFromTopRight); // 49
EFFECT_PROC(EffRevealOutFromCentre); // 56
EFFECT_PROC(EffRevealInToCentre); // 57
EFFECT_PROC(EffQuartersRevealInToMiddle); // 58

// magnify family: transitions/MagnifyEffects.cpp
EFFECT_PROC(EffExpandInFromRight); // 10
// Easily mixed up with number 5 of the squeeze family, whose name differs only by "In"; projects
// store the number, so the two can't be swapped.
EFFECT_PROC(EffExpandInFromLeft); // 11
EFFECT_PROC(EffExpandInToMiddle); // 12
EFFECT_PROC(EffExpandInFromBottom); // 27
EFFECT_PROC(EffExpandInFromTop); // 28
EFFECT_PROC(EffExpandInToMiddleHoriz); // 29
EFFECT_PROC(EffAppearAndContractToTopLeft); // 50
EFFECT_PROC(EffAppearAndContractToBottomLeft); // 51
EFFECT_PROC(EffAppearAndContractToBottomRight); // 52
EFFECT_PROC(EffAppearAndContractToTopRight); // 53
EFFECT_PROC(EffAppearAndContractToMiddle); // 54

// unroll family: transitions/UnrollEffects.cpp
EFFECT_PROC(EffUnrollFromLeft); // 17
EFFECT_PROC(EffUnrollFromRight); // 18
EFFECT_PROC(EffUnrollFromTop); // 34
EFFECT_PROC(EffUnrollFromBottom); // 35

// smear family: transitions/SmearEffects.cpp
EFFECT_PROC(EffBuildUpFromRight); // 19
EFFECT_PROC(EffBuildUpFromLeft); // 20
EFFECT_PROC(EffExpandGraduallyFromBottom); // 36
EFFECT_PROC(EffExpandInGraduallyFromTop); // 37

// pivot family: transitions/PivotEffects.cpp
EFFECT_PROC(EffPivotFromTopLeft); // 121
EFFECT_PROC(EffPivotFromBottomLeft); // 122
EFFECT_PROC(EffPivotFromTopRight); // 123
EFFECT_PROC(EffPivotFromBottomRight); // 124

// push family: transitions/PushEffects.cpp
EFFECT_PROC(EffPushRight); // 130
EFFECT_PROC(EffPushLeft); // 131
EFFECT_PROC(EffPushAndSqueezeRight); // 132
EFFECT_PROC(EffPushAndSqueezeLeft); // 133
EFFECT_PROC(EffPushDown); // 134
EFFECT_PROC(EffPushUp); // 135
EFFECT_PROC(EffPushAndSqeezeDown); // 136
EFFECT_PROC(EffPushAndSqeezeUp); // 137

// curve family: transitions/CurveEffects.cpp
EFFECT_PROC(EffCurvedRevealFromLeft); // 61
EFFECT_PROC(EffCurvedRevealFromRight); // 62
// The jump from 62 to 72 is filled by bars (63 to 67) and shreds (68 to 71).
EFFECT_PROC(EffCurvedRevealFromTop); // 72
EFFECT_PROC(EffCurvedRevealFromBottom); // 73
EFFECT_PROC(EffCurvedRevealFromTopLeft); // 83
EFFECT_PROC(EffCurvedRevealFromTopRight); // 84
EFFECT_PROC(EffCurvedRevealFromBottomLeft); // 85
EFFECT_PROC(EffCurvedRevealFromBottomRight); // 86
EFFECT_PROC(EffEllipticRevealOutFromCentre); // 87
EFFECT_PROC(EffEllipticRevealInToCentre); // 88

// bars family: transitions/BarsEffects.cpp
EFFECT_PROC(EffBarsInFromRight); // 63
// The rows for 63 to 66 pass 2 * X with YTimes and the column mode at 0, so Y plays no part; 74 to
// 77 mirror this with 2 * Y.
EFFECT_PROC(EffBarsInFromLeft); // 64
EFFECT_PROC(EffBarsLeftThenRight); // 65
EFFECT_PROC(EffBarsRightThenLeft); // 66
EFFECT_PROC(EffBarsFromBothSides); // 67
EFFECT_PROC(EffBarsFromBottom); // 74
EFFECT_PROC(EffBarsFromTop); // 75
EFFECT_PROC(EffBarsTopThenBottom); // 76
EFFECT_PROC(EffBarsBottomThenTop); // 77
EFFECT_PROC(EffBarsFromTopAndBottom); // 78
// Numbers 89 to 92 run through the row and column modes 1 and 2 in the order (1,1), (1,2), (2,1),
// (2,2); 93 to 96 do the same with modes 4 and 5.
EFFECT_PROC(EffCrissCrossFromBottomRight); // 89
EFFECT_PROC(EffCrissCrossFromTopRight); // 90
EFFECT_PROC(EffCrissCrossFromBottomLeft); // 91
EFFECT_PROC(EffCrissCrossFromTopLeft); // 92
EFFECT_PROC(EffCrissCrossBounceFromTopLeft); // 93
EFFECT_PROC(EffCrissCrossBounceFromBottomLeft); // 94
EFFECT_PROC(EffCrissCrossBounceFromTopRight); // 95
EFFECT_PROC(EffCrissCrossBounceFromBottomRight); // 96
EFFECT_PROC(EffCrissCrossFromRightTopAndBottom); // 97
EFFECT_PROC(EffCrissCrossFromLeftTopAndBottom); // 98
EFFECT_PROC(EffCrissCrossFromLeftRightAndBottom); // 99
EFFECT_PROC(EffCrissCrossFromLeftRightAndTop); // 100
EFFECT_PROC(EffCrissCrossFromTopLeftAndBottom); // 101
// Number 102 intersects the regions that 89 and 92 draw through. If the second can't be built, an
// empty region stands in for it, so the result is empty too.
EFFECT_PROC(EffCrissCrossFromBottomLeftTopRight); // 102

// shred family: transitions/ShredEffects.cpp
EFFECT_PROC(EffUnevenShredFromRight); // 68
EFFECT_PROC(EffUnevenShredFromLeft); // 69
EFFECT_PROC(EffUnevenShredOutFromMiddleHoriz); // 70
EFFECT_PROC(EffUnevenShredInToMiddleHoriz); // 71
EFFECT_PROC(EffUnevenShredFromBottom); // 79
EFFECT_PROC(EffUnevenShredFromTop); // 80
EFFECT_PROC(EffUnevenShredFromHorizon); // 81
EFFECT_PROC(EffUnevenShredInToHorizon); // 82
EFFECT_PROC(EffUnevenShredFromBottomAndRight); // 103
EFFECT_PROC(EffUnevenShredFromTopAndRight); // 104
EFFECT_PROC(EffUnevenShredFromBottomAndLeft); // 105
EFFECT_PROC(EffUnevenShredFromTopAndLeft); // 106
EFFECT_PROC(EffUnevenShredFromHorizAndRight); // 107
EFFECT_PROC(EffUnevenShredFromHorizAndLeft); // 108
EFFECT_PROC(EffUnevenShredFromBottomAndVertMiddle); // 109
EFFECT_PROC(EffUnevenShredFromTopAndVertMiddle); // 110
EFFECT_PROC(EffUnevenShredFromCentre); // 111
EFFECT_PROC(EffUnevenShredToCentre); // 112

// wedge family: transitions/WedgeEffects.cpp
EFFECT_PROC(EffRevealDiagonalFromTopLeft); // 113
EFFECT_PROC(EffRevealDiagonalFromTopRight); // 114
EFFECT_PROC(EffRevealDiagonalFromBottomLeft); // 115
EFFECT_PROC(EffRevealDiagonalFromBottomRight); // 116
EFFECT_PROC(EffDiagonalSweepAnticlockwise); // 117
EFFECT_PROC(EffDiagonalSweepClockwise); // 118
EFFECT_PROC(EffStarburstClockwiseFromCenter); // 119
EFFECT_PROC(EffRevealVFromLeft); // 153
EFFECT_PROC(EffRevealVFromRight); // 154
EFFECT_PROC(EffRevealVFromTop); // 155
EFFECT_PROC(EffRevealVFromBottom); // 156
EFFECT_PROC(EffBowTieHorizontal); // 157
EFFECT_PROC(EffBowTieVertical); // 158
EFFECT_PROC(EffDiagonalCrossIn); // 159
EFFECT_PROC(EffDiagonalCrossOut); // 160
EFFECT_PROC(EffStarburstAnticlockwiseFromCenter); // 161

// tiles family: transitions/TileEffects.cpp
EFFECT_PROC(EffTriangularShred); // 120
EFFECT_PROC(EffRandomSquaresAppear); // 129
EFFECT_PROC(EffRectangularShred); // 144
EFFECT_PROC(EffCircularShred); // 152
EFFECT_PROC(EffDiamondShred); // 164

// speckle family: transitions/SpeckleEffects.cpp
EFFECT_PROC(EffSpeckleAppearFromRight); // 125
EFFECT_PROC(EffSpeckleAppearFromLeft); // 126
EFFECT_PROC(EffSpeckleAppearFromBottom); // 127
EFFECT_PROC(EffSpeckleAppearFromTop); // 128

// blinds family: transitions/BlindEffects.cpp
EFFECT_PROC(EffBlindVertically); // 138
// Number 139 sizes its slats by the height: 600 gives n = 16 and a slat every 32 pixels. At P = 50
// the first covers 8 to 24; at P = 100 it covers 0 to 32 and meets the next.
EFFECT_PROC(EffBlindHorizontally); // 139
EFFECT_PROC(EffUnevenBlindFromLeft); // 140
// Numbers 140 and 141 differ in the edge they count from. With a width of 800, a step of 200 and P
// = 25, 140 fills 0 to 50 and 200 to 250, while 141 fills 750 to 800 and 550 to 600.
EFFECT_PROC(EffUnevenBlindFromRight); // 141
EFFECT_PROC(EffUnevenBlindFromTop); // 142
EFFECT_PROC(EffUnevenBlindFromBottom); // 143
// At a height of 600 the cross stripes have n = 30 and centres 90 apart, so even at P = 100 gaps
// of 30 are left for the uneven slats to close. A height under 20 makes n zero, and the routine
// returns before a loop that would not advance.
EFFECT_PROC(EffRectanglesFromLeftToRight); // 145
EFFECT_PROC(EffRectanglesFromRightToLeft); // 146
EFFECT_PROC(EffRectanglesFromUpToBottom); // 147
EFFECT_PROC(EffRectanglesFromBottomToUp); // 148

// rotating shape family: transitions/RotatingEffects.cpp
EFFECT_PROC(EffRotationalRectangleInCenter); // 149
EFFECT_PROC(EffRotationalStarInCenter); // 150
EFFECT_PROC(EffSpiralRectangle); // 151

// diamond and zigzag family: transitions/DiamondEffects.cpp
EFFECT_PROC(EffZigzagHorizontal); // 162
// For a breadth of 600 the centre lines lie at 360 and 240. With P = 100 and D = 600 the reach c
// is 360, just enough to get from 360 down to 0 and from 240 up to 600.
EFFECT_PROC(EffZigzagVertical); // 163
EFFECT_PROC(EffRevealDiamondOutFromCentre); // 165
// At X = 0 and Y = 0 the diamond is twice the screen's size, so its edges pass through the corners
// and the Xor leaves nothing on screen; at full X and Y it shrinks to the centre.
EFFECT_PROC(EffRevealDiamondInToCentre); // 166
// Two diamonds start out equal and cancel in the Xor. With W = 800 and X = 200 their half widths
// are 500 and 300, and the ring between them shows.
EFFECT_PROC(EffDiagonalBoxOut); // 167
