object MainWindow: TfmForm
  Left = 200
  Top = 120
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = '<ScreensaverName>'
  ClientHeight = 400
  ClientWidth = 560
  Color = 16109504
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Visible = False
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object lblTitle: TLabel
    Left = 16
    Top = 12
    Width = 320
    Height = 24
    AutoSize = False
    Caption = '<ScreensaverName>'
    Font.Charset = ANSI_CHARSET
    Font.Color = clNavy
    Font.Height = -19
    Font.Name = 'Tahoma'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object lblWebsite: TLabel
    Left = 16
    Top = 372
    Width = 320
    Height = 13
    Cursor = crHandPoint
    Caption = 'Made by <CompanyName>: <Website>'
    Font.Charset = ANSI_CHARSET
    Font.Color = clBlue
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = [fsUnderline]
    ParentFont = False
    Transparent = True
    OnMouseDown = BindResizer
  end
  object Preview: TQvPreview
    Left = 16
    Top = 48
    Width = 320
    Height = 240
    Stretch = True
  end
  object Thumbnails: TQvThumbnail2
    Left = 352
    Top = 48
    Width = 192
    Height = 240
    ColCount = 2
    RowCount = 3
    DefaultColWidth = 92
    DefaultRowHeight = 76
    FixedCols = 0
    FixedRows = 0
    ScrollBars = ssVertical
    TabOrder = 0
    PictureWidth = 80
    PictureHeight = 60
    ShowCheckBox = True
    ShowTitle = False
    MultiRows = True
  end
  object btnPrevious: TBitBtn
    Left = 16
    Top = 300
    Width = 100
    Height = 25
    Caption = '< Previous'
    TabOrder = 1
  end
  object btnNext: TBitBtn
    Left = 236
    Top = 300
    Width = 100
    Height = 25
    Caption = 'Next >'
    TabOrder = 2
  end
  object btnPreview: TBitBtn
    Left = 126
    Top = 300
    Width = 100
    Height = 25
    Caption = 'Preview'
    TabOrder = 3
  end
  object btnSettings: TBitBtn
    Left = 352
    Top = 300
    Width = 92
    Height = 25
    Caption = 'Settings...'
    TabOrder = 4
  end
  object btnAbout: TBitBtn
    Left = 452
    Top = 300
    Width = 92
    Height = 25
    Caption = 'About'
    TabOrder = 5
  end
  object btnClose: TBitBtn
    Left = 452
    Top = 364
    Width = 92
    Height = 25
    Caption = 'Close'
    TabOrder = 6
  end
end
