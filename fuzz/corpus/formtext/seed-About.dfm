object About: TfmForm
  Left = 260
  Top = 200
  BorderStyle = bsDialog
  Caption = 'About <ScreensaverName>'
  ClientHeight = 120
  ClientWidth = 300
  Color = clBtnFace
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object lblAbout: TLabel
    Left = 16
    Top = 16
    Width = 268
    Height = 48
    AutoSize = False
    Caption = '<ScreensaverName>, a living-picture screen saver by <CompanyName>.'
    WordWrap = True
  end
  object btnOk: TBitBtn
    Left = 108
    Top = 80
    Width = 84
    Height = 25
    Caption = 'OK'
    TabOrder = 0
  end
end
