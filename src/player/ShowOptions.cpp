/*
 * Copies the project settings into the options of one show. Most values pass unchanged; the effect
 * text becomes a list with at least one entry, and a music mode other than 0 means list order.
 */
#include "player/ShowOptions.h"

#include "player/PictureSequence.h"
#include "project/QvCProject.h"

TShowOptions MakeShowOptions(const TQvCSetting& s) {
  TShowOptions o;
  o.UseDirectX = s.DirectX;
  o.DirectXQuality = s.DirectXQuality;
  o.StretchOn = s.Stretch;
  o.ProportionalOn = s.Proportional;
  // Advancing comes from the setting Random; the picture order is carried separately by ShowMode.
  o.AutoAdvance = s.Random;
  o.PictureDuration = s.Duration;
  o.ShowMode = s.ShowImageMode;
  o.TransitionOn = s.Transition;
  o.TransitionTime = s.TransitionTime;
  o.TransitionList = ParseTransitionList(s.TransitionEffects);
  o.SpeedPercent = s.Speed;
  o.ShowClock = s.ShowClock;
  o.ClockPos = s.ClockPos;
  o.SoundOn = s.Sound;
  o.SoundVolume = s.SoundVolume;
  o.MusicOn = s.Music;
  o.MusicFile = s.MusicFile;
  o.MusicInOrder = s.MusicMode != 0;
  o.MusicVolume = s.MusicVolume;
  return o;
}
