# Preview mode of the real player: the preview picture stretched over the client area of a
# window that the test program made, read back pixel by pixel, also after that window has
# grown and shrunk; the player ends when the window is destroyed.
source "$LAGOON_ROOT/tests/win32/lib/fixtures.sh"

# Left half red, right half blue.
project_dir withpreview '[Advance]\r\nPreviewFile=preview.jpg\r\n[FileList]\r\n'
convert -size 32x24 xc:'#FF0000' -size 32x24 xc:'#0000FF' +append -quality 95 \
  withpreview/files/preview.jpg
withpreview=$(pack_saver withpreview withpreview)
project_dir nopreview
nopreview=$(pack_saver nopreview nopreview)

wintest preview.draws-stretched preview --temp-stem withpreview --temp-after stays --exit 0 \
  --expect 1,1=FF0000 --expect 60,60=FF0000 --expect 100,60=0000FF --expect 158,118=0000FF \
  -- "$withpreview"
wintest preview.other-size preview --size 300x50 --exit 0 \
  --expect 5,25=FF0000 --expect 140,10=FF0000 --expect 160,40=0000FF --expect 295,45=0000FF \
  -- "$withpreview"
wintest preview.without-preview-file-draws-nothing preview --ends-alone --exit 0 \
  --expect 1,1=FFFFFF --expect 80,60=FFFFFF -- "$nopreview"
wintest preview.gives-up-when-window-is-gone preview-gone --exit 0 -- "$withpreview"
wintest preview.handle-of-no-window run --exit 0 -- "$withpreview" /p 1
wintest preview.non-numeric-handle msgbox --text "'ABC' is not a valid integer value" \
  --exit 1 -- "$withpreview" /p abc
# The picture follows the window's size: x = 140 of 300 and x = 60 of 100 are red now.
wintest preview.follows-growth preview --exit 0 --expect 150,60=0000FF --resize 300x200 \
  --expect-resized 10,10=FF0000 --expect-resized 140,100=FF0000 \
  --expect-resized 160,100=0000FF --expect-resized 290,190=0000FF -- "$withpreview"
wintest preview.follows-shrinking preview --exit 0 --expect 60,60=FF0000 --expect 100,60=0000FF \
  --resize 100x60 --expect-resized 40,30=FF0000 --expect-resized 60,30=0000FF -- "$withpreview"
