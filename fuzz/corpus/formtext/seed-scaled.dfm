object W: TfmQvConfigWindow
  PixelsPerInch = 48
  ClientWidth = 2147483647
  Font.Height = -2147483648
  object g: TQvThumbnail2
    Left = -2147483648
    ColWidths = (
      2000000000
      -2000000000)
    PictureWidth = 1000000
  end
end
