-- The archive: twenty-one user tables that the program fills, nine reference tables that it only reads.
-- Every user table has an integer primary key (RowKey, an alias of SQLite's rowid) so that one stored
-- row can be edited or deleted exactly, even when two rows hold the same values. Grids never show it.
-- Record date texts ("YYYY年MM月DD日") and date values (ISO "YYYY-MM-DD") are TEXT.
--
-- Every archive since the first holds the tables up to tb_Birthday below (core/Schema.h lists them as
-- schema::RequiredTables): a file without one of them is no archive. The tables after them came
-- later (schema::AddedTables): an archive made before holds none of them until the reference refresh
-- of the first start of a newer version creates them (ArchiveBuilder::refreshReference). A new table is
-- added at the end, never by altering one.

CREATE TABLE tb_Diary (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 日期 TEXT, 星期 TEXT, 天气 TEXT, 宝宝状况 TEXT, 日记正文 TEXT, 提示 TEXT
);

CREATE TABLE tb_Physical (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 日期 TEXT, 年龄 TEXT, 身高 TEXT, 体重 TEXT, 胸围 TEXT, 头围 TEXT,
  左眼视力 TEXT, 右眼视力 TEXT
);

CREATE TABLE tb_Disease (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 日期 TEXT, 年龄 TEXT, 患病类型 TEXT, 发病初期症状 TEXT, 治疗方式 TEXT, 治疗时间 TEXT,
  救治医院 TEXT, 主治医师 TEXT, 患病诱因 TEXT, 治愈状况 TEXT, 愈后禁忌事项 TEXT, 提示 TEXT
);

CREATE TABLE tb_Hurt (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 日期 TEXT, 年龄 TEXT, 伤害类型 TEXT, 受伤部位 TEXT, 治疗方式 TEXT, 疗伤时间 TEXT,
  救治医院 TEXT, 主治医师 TEXT, 受伤原因 TEXT, 治愈状况 TEXT, 愈后禁忌事项 TEXT, 提示 TEXT
);

-- The three amounts are summed in SQL, so they must hold numbers: a text that SQLite cannot turn
-- into a number (the REAL affinity converts "12.5" and "100") is refused by the database itself.
CREATE TABLE tb_Accounts (
  RowKey INTEGER PRIMARY KEY,
  日期 TEXT, 收支项目 TEXT, 收入项目 TEXT,
  收入金额 REAL CHECK (收入金额 IS NULL OR typeof(收入金额) IN ('integer', 'real')),
  支出项目 TEXT,
  支出金额 REAL CHECK (支出金额 IS NULL OR typeof(支出金额) IN ('integer', 'real')),
  金额 REAL CHECK (金额 IS NULL OR typeof(金额) IN ('integer', 'real')),
  类别 TEXT, 摘要说明 TEXT
);

CREATE TABLE tb_Best (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 年龄段 TEXT, ID INTEGER, 项目 TEXT, 描述 TEXT, 提示 TEXT
);

CREATE TABLE tb_Celebration (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 庆典日名称 TEXT, 庆典日期 TEXT, 庆典活动地址 TEXT, 参加人数 TEXT, 酒席数量 TEXT,
  收到红包数量 TEXT, 收到礼物数量 TEXT, 收到礼金总计 TEXT, 庆典支出总计 TEXT, 简要描述 TEXT, 提示 TEXT
);

CREATE TABLE tb_Interest (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 学习内容 TEXT, 开始时间 TEXT, 结束时间 TEXT, 学习地点 TEXT, 当时年龄 TEXT,
  宝宝兴趣度 TEXT, 掌握程度 TEXT, 简要说明 TEXT, 提示 TEXT
);

CREATE TABLE tb_Education (
  RowKey INTEGER PRIMARY KEY,
  学习阶段 TEXT, 考试类型 TEXT, 日期 TEXT,
  数学 TEXT, 语文 TEXT, 外语 TEXT, 生物 TEXT, 历史 TEXT, 地理 TEXT, 物理 TEXT, 化学 TEXT
);

CREATE TABLE DaKaochengji (
  RowKey INTEGER PRIMARY KEY,
  小升初 TEXT, 中考 TEXT, 高考 TEXT, 日期 TEXT
);

CREATE TABLE tb_Rewards (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 获奖时间 TEXT, 当时年龄 TEXT, 奖品 TEXT, 获奖项目 TEXT, 获奖级别 TEXT, 简要概述 TEXT,
  提示 TEXT
);

CREATE TABLE tb_TavloMemorabilia (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 大事记项目 TEXT, 日期 TEXT, 年龄 TEXT, 描述 TEXT, 提示 TEXT
);

CREATE TABLE tb_FamiliaMemorabilia (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 事件标题 TEXT, 日期 TEXT, 年龄 TEXT, 描述 TEXT, 提示 TEXT
);

CREATE TABLE tb_SocietyMemorabilia (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 事件标题 TEXT, 日期 TEXT, 年龄 TEXT, 新闻网址 TEXT, 新闻摘要 TEXT, 提示 TEXT
);

CREATE TABLE tb_Birthdate (
  RowKey INTEGER PRIMARY KEY,
  宝宝姓名 TEXT, 宝宝乳名 TEXT, 宝宝性别 TEXT, 出生证号码 TEXT, 出生日期 TEXT, 农历日期 TEXT,
  出生时间 TEXT, 出生时辰 TEXT, 生辰八字 TEXT, 属相 TEXT, 星座 TEXT, 身长 TEXT, 体重 TEXT, 血型 TEXT,
  出生医院 TEXT, 接生医生 TEXT
);

CREATE TABLE tb_Familytree (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 辈分 TEXT, 序号 INTEGER, 姓名 TEXT, 出生日期 TEXT, 宝宝称谓 TEXT, QQ TEXT, MSN TEXT,
  学历 TEXT, 职称 TEXT, 职务 TEXT, 住址 TEXT, 电话 TEXT, 单位 TEXT, 手机 TEXT, 特点描述 TEXT, 提示 TEXT
);

CREATE TABLE tb_Photo (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 日期 TEXT, 事件 TEXT, 年龄段 TEXT, 拍摄日期 TEXT, 介绍 TEXT, 路径 TEXT, 年龄 TEXT,
  地点 TEXT, 标题 TEXT
);

CREATE TABLE tb_video (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 日期 TEXT, 事件 TEXT, 年龄段 TEXT, 拍摄日期 TEXT, 介绍 TEXT, 路径 TEXT, 年龄 TEXT,
  地点 TEXT, 标题 TEXT
);

CREATE TABLE tb_Head (
  RowKey INTEGER PRIMARY KEY,
  头像 BLOB, 寄语 TEXT
);

-- Reference tables, delivered filled by the archive builder.

CREATE TABLE tb_standard (
  类别 TEXT, 月份 INTEGER, 身高 TEXT, 体重 TEXT, 胸围 TEXT, 头围 TEXT
);

CREATE TABLE tb_Family (
  类别 TEXT
);

CREATE TABLE tb_Pregnant (
  类别 TEXT, 标题 TEXT, 内容 TEXT, 编号 INTEGER
);

CREATE TABLE tb_Name (
  类别 TEXT, 标题 TEXT, 内容 TEXT
);

CREATE TABLE tb_Tavlo (
  类别 TEXT, 标题 TEXT, 内容 TEXT, 编号 INTEGER
);

CREATE TABLE tb_Months (
  类别 TEXT, ID INTEGER
);

CREATE TABLE tb_Birthday (
  类别 TEXT, 日期 TEXT, 标题 TEXT, 内容 TEXT, ID INTEGER
);

-- Tables added after the first version.

-- Vaccinations given, as the child's vaccination booklet records them: the vaccine as chosen from the
-- programme's names or typed (a vaccine outside the programme too), the dose as the booklet numbers it
-- ("第1剂"), and whether it belongs to the national programme ("是" or "否"). 接种日期 is the record's
-- day as a record date text, as every record chosen with a date picker stores its day (it is the key
-- the entry window checks and the day the time line places it on).
CREATE TABLE tb_Vaccination (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 疫苗 TEXT, 剂次 TEXT, 接种日期 TEXT, 接种单位 TEXT, 疫苗批号 TEXT, 是否免疫规划 TEXT,
  不良反应 TEXT, 备注 TEXT, 提示 TEXT
);

-- Milestones the child reached: one of the six gross motor milestones of tb_MilestoneWindow (by its
-- Chinese name) or the parents' own ("第一次叫妈妈"). 日期 is a record date text like the day of every
-- other event; 年龄 the age on that day as the program writes it.
CREATE TABLE tb_Milestone (
  RowKey INTEGER PRIMARY KEY,
  类别 TEXT, 里程碑 TEXT, 日期 TEXT, 年龄 TEXT, 备注 TEXT, 提示 TEXT
);

-- The national immunisation programme's children's schedule, one row per dose, from
-- data/immunisation/schedule_cn.csv column by column: the dose numbered as the schedule numbers it,
-- the age in completed months (出生时 = 0), the age as the schedule writes it, and the day from which
-- the row holds. 起用日期 is reference data, not a record's day: it stays a date value ("2025-01-01")
-- as the source writes it.
CREATE TABLE tb_VaccineSchedule (
  疫苗 TEXT, 英文缩写 TEXT, 所防疾病 TEXT, 剂次 INTEGER, 月龄 INTEGER, 接种年龄 TEXT, 说明 TEXT,
  起用日期 TEXT
);

-- WHO's windows of achievement of six gross motor milestones, from data/milestones/who_motor_windows.csv:
-- the 1st and 99th percentiles of the age of achievement, in months.
CREATE TABLE tb_MilestoneWindow (
  英文名称 TEXT, 里程碑 TEXT, 第1百分位月龄 REAL, 第99百分位月龄 REAL
);

-- Look-up indexes on the columns that entry windows check for duplicates and that link dialogs
-- match on. They are not unique: keeping keys apart is the windows' rule, not the database's.
CREATE INDEX ix_Diary_日期 ON tb_Diary (日期);
CREATE INDEX ix_Physical_日期 ON tb_Physical (日期);
CREATE INDEX ix_Disease_日期 ON tb_Disease (日期);
CREATE INDEX ix_Hurt_日期 ON tb_Hurt (日期);
CREATE INDEX ix_Best_项目 ON tb_Best (项目, 年龄段);
CREATE INDEX ix_Celebration_庆典日名称 ON tb_Celebration (庆典日名称);
CREATE INDEX ix_Interest_学习内容 ON tb_Interest (学习内容);
CREATE INDEX ix_Rewards_获奖时间 ON tb_Rewards (获奖时间);
CREATE INDEX ix_TavloMemorabilia_大事记项目 ON tb_TavloMemorabilia (大事记项目);
CREATE INDEX ix_FamiliaMemorabilia_事件标题 ON tb_FamiliaMemorabilia (事件标题);
CREATE INDEX ix_SocietyMemorabilia_事件标题 ON tb_SocietyMemorabilia (事件标题);
CREATE INDEX ix_Photo_日期 ON tb_Photo (日期);
CREATE INDEX ix_Photo_事件 ON tb_Photo (事件, 年龄段);
CREATE INDEX ix_video_日期 ON tb_video (日期);
CREATE INDEX ix_video_事件 ON tb_video (事件, 年龄段);
