object MainWindow: TfmForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  Caption = 'Input of <ScreensaverName>'
  ClientHeight = 240
  ClientWidth = 400
  Color = clBtnFace
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  ActiveControl = chkOption
  ShowHint = True
  Sizeable = False
  NoFrame = False
  MaximizeButton = False
  MinimizeButton = False
  ShowButtons = True
  MaximizeOnShow = False
  PixelsPerInch = 96
  TextHeight = 13
  object edName: TEdit
    Tag = 3
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    TabOrder = 2
    Text = 'name'
  end
  object chkOption: TCheckBox
    Tag = 3
    Left = 8
    Top = 40
    Width = 120
    Height = 17
    Caption = 'Option'
    TabOrder = 3
  end
  object btnGlyph: TBitBtn
    Tag = 3
    Left = 8
    Top = 70
    Width = 120
    Height = 40
    Caption = 'Glyph'
    TabOrder = 1
    Glyph.File = 'glyph.bmp'
    NumGlyphs = 2
  end
  object btnGlyphOff: TBitBtn
    Tag = 3
    Left = 8
    Top = 120
    Width = 120
    Height = 40
    Caption = 'Off'
    Enabled = False
    TabOrder = 4
    Glyph.File = 'glyph.bmp'
    NumGlyphs = 2
  end
  object btnPlain: TButton
    Tag = 3
    Left = 140
    Top = 8
    Width = 75
    Height = 25
    Hint = 'Plain hint|Said on the status line'
    Caption = 'Plain'
    TabOrder = 0
  end
  object lblHint: TLabel
    Tag = 3
    Left = 140
    Top = 48
    Width = 90
    Height = 20
    AutoSize = False
    Caption = 'Hover here'
    Hint = 'Label hint|Said on the status line'
    ParentShowHint = False
    ShowHint = True
  end
  object mbGo: TMyButton
    Tag = 3
    Left = 140
    Top = 80
    Width = 80
    Height = 24
    AutoSize = False
    Caption = '&Go'
    ShowCaption = True
  end
  object mbHidden: TMyButton
    Tag = 2
    Left = 140
    Top = 110
    Width = 80
    Height = 24
    AutoSize = False
    Caption = '&Quit'
    ShowCaption = True
  end
  object lblAccel: TLabel
    Tag = 3
    Left = 250
    Top = 130
    Width = 60
    Height = 44
    AutoSize = False
    Caption = '&W'
    Color = clWhite
    Font.Charset = ANSI_CHARSET
    Font.Color = clBlack
    Font.Height = -32
    Font.Name = 'Tahoma'
    Font.Style = []
    ParentFont = False
  end
  object lblPlainW: TLabel
    Tag = 3
    Left = 320
    Top = 130
    Width = 60
    Height = 44
    AutoSize = False
    Caption = 'W'
    Color = clWhite
    Font.Charset = ANSI_CHARSET
    Font.Color = clBlack
    Font.Height = -32
    Font.Name = 'Tahoma'
    Font.Style = []
    ParentFont = False
  end
  object pnlInner: TPanel
    Tag = 3
    Left = 8
    Top = 170
    Width = 220
    Height = 60
    ParentShowHint = False
    ShowHint = False
    TabOrder = 5
    object edInner: TEdit
      Tag = 3
      Left = 110
      Top = 8
      Width = 100
      Height = 21
      Hint = 'Inner edit hint'
      ShowHint = True
      TabOrder = 1
      Text = 'inner'
    end
    object chkInner: TCheckBox
      Tag = 3
      Left = 8
      Top = 10
      Width = 90
      Height = 17
      Caption = 'Inner'
      Hint = 'Never shown'
      TabOrder = 0
    end
  end
  object btnCancel: TBitBtn
    Tag = 3
    Left = 320
    Top = 200
    Width = 70
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 6
  end
  object btnOneOff: TBitBtn
    Tag = 3
    Left = 240
    Top = 200
    Width = 70
    Height = 25
    Enabled = False
    TabOrder = 7
    Glyph.File = 'glyph1.bmp'
  end
  object pvPicture: TQvPreview
    Tag = 3
    Left = 250
    Top = 8
    Width = 120
    Height = 90
    Cursor = crHandPoint
    Stretch = True
  end
end
