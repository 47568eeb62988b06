object ThumbnailWindow: TfmForm
  Left = 240
  Top = 160
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Pictures of <ScreensaverName>'
  ClientHeight = 322
  ClientWidth = 452
  Color = clBtnFace
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Visible = False
  Sizeable = False
  NoFrame = False
  MaximizeButton = False
  MinimizeButton = False
  ShowButtons = True
  MaximizeOnShow = False
  PixelsPerInch = 96
  TextHeight = 13
  object lblHelp: TLabel
    Tag = 3
    Left = 8
    Top = 8
    Width = 436
    Height = 13
    AutoSize = False
    Caption = 'Clear the check box of a picture to leave it out of the show.'
  end
  object Thumbnails: TQvThumbnail2
    Tag = 3
    Left = 8
    Top = 26
    Width = 436
    Height = 252
    Cursor = crDefault
    ColCount = 4
    RowCount = 1
    Ctl3D = True
    ParentCtl3D = False
    DefaultColWidth = 100
    DefaultRowHeight = 130
    DefaultDrawing = False
    FixedCols = 0
    FixedRows = 0
    Options = [goFixedVertLine, goFixedHorzLine]
    ScrollBars = ssVertical
    TabOrder = 0
    PictureWidth = 80
    PictureHeight = 60
    ShowCheckBox = True
    ShowTitle = True
    MultiRows = True
    OnMouseDown = BindResizer
  end
  object btnPreview: TBitBtn
    Tag = 3
    Left = 272
    Top = 288
    Width = 84
    Height = 25
    Cursor = crHandPoint
    Caption = 'Preview'
    TabOrder = 1
    OnMouseDown = BindResizer
  end
  object btnClose: TBitBtn
    Tag = 3
    Left = 360
    Top = 288
    Width = 84
    Height = 25
    Caption = 'Close'
    TabOrder = 2
    OnMouseDown = BindResizer
  end
end
